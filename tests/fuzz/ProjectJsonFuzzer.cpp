// The JSON project input of "zelvaron-cli save".
#include "FuzzScratch.h"

#include "cli/ProjectJson.h"
#include "model/CProjectData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    model::CProjectData project;
    const QByteArray json(reinterpret_cast<const char *>(data), qsizetype(size));
    if (cli::ApplyProjectJson(json, project))
        return 0;
    // An accepted input is a project whose JSON form is accepted again and stays the same.
    const QByteArray shown = cli::ProjectToJson(project);
    model::CProjectData again;
    FuzzCheck(!cli::ApplyProjectJson(shown, again), "the shown JSON was refused");
    FuzzCheck(cli::ProjectToJson(again) == shown, "the shown JSON read back differently");
    return 0;
}
