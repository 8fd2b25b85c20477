#pragma once

// String-table numbers of the texts added to the run window, its panes and the checks made
// before a run: the totals line at the end of a run, the bars' tool tips, the target line of
// a job that only reads, the explanations of a refused start and the refusals of the date
// fields.
namespace RunWindowText {

inline constexpr int ReadOnlyTarget = 7100;     // the target line of a job without a target
inline constexpr int RunTotals = 7101;          // files, directories, size text, errors
inline constexpr int JobBarToolTip = 7102;
inline constexpr int FileBarToolTip = 7103;
inline constexpr int SourceMissing = 7104;      // source directory, job number (counted from 1)
inline constexpr int NoActiveJob = 7107;
inline constexpr int DateNotUsable = 7108;      // field label, typed text
inline constexpr int AmountNotUsable = 7109;    // field label, typed text, largest amount
inline constexpr int DateFilterNotRead = 7110;  // typed text
inline constexpr int FileMissing = 7111;        // file path

} // namespace RunWindowText
