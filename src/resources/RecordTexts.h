#pragma once

// String-table numbers of the texts about record files, the temporary folder and list files.
namespace RecordText {

inline constexpr int TempFileMissing = 5004;      // time, record file, reason
inline constexpr int AppendFailed = 5005;         // time, record file, reason
inline constexpr int RunNotStarted = 5006;        // time, reason
inline constexpr int TempDirCannotBeMade = 5007;  // folder, error text
inline constexpr int TempDirIsLink = 5008;        // folder
inline constexpr int TempDirIsNoDirectory = 5009; // folder
inline constexpr int TempDirForeignOwner = 5010;  // folder
inline constexpr int TempDirOpenToOthers = 5011;  // folder
inline constexpr int ListFileKept = 5012;         // time, list file

} // namespace RecordText
