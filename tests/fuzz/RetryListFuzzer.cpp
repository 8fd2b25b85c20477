// The Kopierdatei, read from a file as a retry run reads it.
#include "FuzzScratch.h"

#include "model/RetryListReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    model::RetryList list;
    const std::optional<model::FileError> error =
        model::ReadRetryList(WriteScratchFile(QStringLiteral("Kopierdatei.txt"), data, size), list);
    if (error)
        return 0;
    FuzzCheck(list.Sources.size() == list.Targets.size(), "sources and targets out of step");
    for (const QString &path : list.Sources + list.Targets)
        FuzzCheck(!path.contains(QChar(u'\0')), "a path with NUL was accepted");
    return 0;
}
