/*
 * Resets this option group to its defaults, clears settings that other settings make meaningless,
 * and checks ranges with the shared ValidateOptions.
 */
#include "model/CPageOption.h"

#include "model/OptionFields.h"

namespace model {

void CPageOption::Reset()
{
    *this = CPageOption{};
}

void CPageOption::ApplyDependencies()
{
    // Appending a date excludes both target-existence filters, and a reboot requires a shutdown.
    if (AppendDateToTarget != 0) {
        OnlyExistingInTarget = 0;
        OnlyMissingInTarget = 0;
    }
    if (ShutdownAfterCopy == 0)
        RebootAfterShutdown = 0;
    if (DeleteEmptyTargetDirs == 0)
        IncludeRootDir = 0;
}

std::optional<OptionRangeError> CPageOption::Validate() const
{
    return ValidateOptions(*this);
}

} // namespace model
