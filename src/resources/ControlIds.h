#pragma once

// Numbers of the option pages' controls by name. A control's number is also the number of its
// caption (ControlText) and of its tool tip (LoadStr); each number has one name here.
namespace ControlId {

// Every page: the title control that shows the page's note.
inline constexpr int PageTitle = 1071;

// Page "Option".
inline constexpr int ThreadCount = 2009;
inline constexpr int ThreadCountUpDown = 2010;
inline constexpr int OnlyArchiveBit = 2011;
inline constexpr int ResetArchiveBit = 2012;
inline constexpr int CompareAfterCopy = 2013;
inline constexpr int AppendDateToTarget = 2014;
inline constexpr int DeleteTargetOnError = 2015;
inline constexpr int StartMinimized = 2020;
inline constexpr int ExitAfterCopy = 2021;
inline constexpr int LogFile = 2022;
inline constexpr int PickLogFile = 2023;
inline constexpr int ShowLogFile = 2024;
inline constexpr int ScanOnly = 2044;
inline constexpr int CopyDirectoryRights = 2045;
inline constexpr int DirectoriesOnly = 2046;
inline constexpr int OnlyExistingInTarget = 2054;
inline constexpr int OnlyMissingInTarget = 2055;
inline constexpr int ShutdownAfterCopy = 2057;
inline constexpr int RebootAfterShutdown = 2058;
inline constexpr int DeleteSourceAfterCopy = 2059;
inline constexpr int Autostart = 2060;
inline constexpr int DateFolderFormat = 2065;
inline constexpr int LongFileNames = 2068;
inline constexpr int ShowStatusAtNextStart = 1132;
inline constexpr int DeleteEmptyTargetDirs = 1134;
inline constexpr int IncludeRootDir = 1135;

// Page "Muster".
inline constexpr int FileIncludeEnabled = 2016;
inline constexpr int FileExcludeEnabled = 2017;
inline constexpr int FileIncludePatterns = 2018;
inline constexpr int FileExcludePatterns = 2019;
inline constexpr int DirIncludeEnabled = 2025;
inline constexpr int DirIncludePatterns = 2026;
inline constexpr int DirExcludeEnabled = 2027;
inline constexpr int DirExcludePatterns = 2028;

// Page "Dateien".
inline constexpr int CopiedListFile = 2029;
inline constexpr int PickCopiedListFile = 2030;
inline constexpr int ShowCopiedListFile = 2031;
inline constexpr int RetryListFile = 2032;
inline constexpr int PickRetryListFile = 2033;
inline constexpr int ShowRetryListFile = 2034;
inline constexpr int SkippedListFile = 2035;
inline constexpr int PickSkippedListFile = 2036;
inline constexpr int ShowSkippedListFile = 2037;
inline constexpr int DeleteSkippedListAtEnd = 2051;
inline constexpr int DeleteCopiedListAtEnd = 2052;
inline constexpr int DeleteRetryListAtEnd = 2053;
inline constexpr int RetryRun = 2056;

// Page "Datum".
inline constexpr int NoDateFilter = 2070;
inline constexpr int RelativeToStart = 2071;
inline constexpr int AbsoluteRange = 2072;
inline constexpr int DateFromText = 2048;
inline constexpr int DateToText = 2049;
inline constexpr int RelativeHours = 2050;
// The page "Datum" gives its edit of days the number of a check box on the page "Dateien".
inline constexpr int RelativeDays = DeleteSkippedListAtEnd;
inline constexpr int DateFromReading = 1060;
inline constexpr int DateToReading = 1061;
inline constexpr int RelativeReading = 1062;
inline constexpr int RelativeNote = 1063;
inline constexpr int Explanation = 1064;
inline constexpr int Today = 1065;
inline constexpr int AbsoluteNote = 1067;

// Page "Komprimieren".
inline constexpr int CompressExcludeEnabled = 2061;
inline constexpr int CompressExcludePatterns = 2062;
inline constexpr int CompressFiles = 2063;
inline constexpr int VerifyCompressed = 2064;
inline constexpr int CompressMinSize = 1103;
inline constexpr int CompressMaxSizeMB = 1104;
inline constexpr int CompressMinSizeText = 1105;
inline constexpr int CompressMaxSizeText = 1106;

// Page "Prüfdatei".
inline constexpr int CheckFile = 2039;
inline constexpr int PickCheckFile = 2041;
inline constexpr int ShowCheckFile = 2043;
inline constexpr int ChecksumEnabled = 2066;

// Page "Dekomprimieren".
inline constexpr int DecompressFiles = 2067;

} // namespace ControlId
