/*
 * Resets the compression settings to defaults, drops settings that depend on compression, and
 * checks ranges with the shared ValidateOptions.
 */
#include "model/CPageZip.h"

#include "model/OptionFields.h"

namespace model {

QString CPageZip::DefaultExcludePatterns()
{
    return QStringLiteral("*.zip, *.jpg, *.pdf, *.mpg, *.mp3, ");
}

void CPageZip::Reset()
{
    *this = CPageZip{};
}

void CPageZip::ApplyDependencies()
{
    // Verifying and excluding files only mean something while files are compressed.
    if (CompressFiles == 0) {
        VerifyCompressed = 0;
        CompressExcludeEnabled = 0;
    }
}

std::optional<OptionRangeError> CPageZip::Validate() const
{
    return ValidateOptions(*this);
}

} // namespace model
