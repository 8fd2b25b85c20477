// The record-file viewer's decoding of record and list files.
#include "FuzzScratch.h"

#include "model/RecordFileText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QString text;
    // Going through a real file runs the viewer's own read path. Any byte content is a regular
    // file, so an error here counts as a failure.
    const std::optional<model::FileError> error =
        model::ReadRecordFile(WriteScratchFile(QStringLiteral("Protokoll.txt"), data, size), text);
    FuzzCheck(!error, "a regular file could not be read");
    FuzzCheck(text.size() <= qsizetype(size), "more characters than bytes");
    return 0;
}
