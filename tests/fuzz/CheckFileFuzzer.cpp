// The check file: every line of a whole file, and each parsed entry written and parsed again.
#include "FuzzScratch.h"

#include "model/CheckFileFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray content(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype bound = CountCheckFileLines(content);
    const qsizetype count = ForEachCheckLine(content, [](CheckLine &&line) {
        if (!FitsInCheckLine(line.Key) || !FitsInCheckLine(line.Checksum))
            return;
        QString text = FormatCheckLine(line);
        text.chop(2); // the CR LF
        const std::optional<CheckLine> again = ParseCheckLine(text);
        FuzzCheck(again.has_value(), "a written entry could not be parsed");
        FuzzCheck(again->Key == line.Key && again->Time == line.Time && again->Size == line.Size
                      && again->Checksum == line.Checksum,
                  "a written entry parsed differently");
    });
    FuzzCheck(count <= bound, "more lines than the bound for reserving room");
    return 0;
}
