// Project files of every document, view and record version.
#include "FuzzScratch.h"

#include "model/CProjectData.h"
#include "model/ProjectFile.h"

#include <QBuffer>

namespace {

std::optional<model::ProjectFileError> read(const QByteArray &bytes, model::CProjectData &project)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return model::ReadProject(buffer, project);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    model::CProjectData project;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    std::optional<model::ProjectFileError> error = read(bytes, project);
    if (error) {
        (void)error->Message();
        return 0;
    }
    // What was read must be written in the current versions and read back the same.
    const QByteArray written = model::WriteProject(project);
    model::CProjectData again;
    FuzzCheck(!read(written, again), "a written project could not be read again");
    FuzzCheck(model::WriteProject(again) == written, "a written project read back differently");
    return 0;
}
