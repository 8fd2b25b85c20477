#pragma once

#include "resources/TextIds.h"

// String-table numbers of the run window's captions and labels.
inline constexpr int kTextWindowCaption = 5400;   // "Sicherung - Fortschrittsanzeige"
inline constexpr int kTextStartTimeLabel = 5401;  // "Beginn Zeit"
inline constexpr int kTextDurationLabel = 5402;   // "Benötigte Zeit"
inline constexpr int kTextSkippedLabel = 5403;    // "Übersprungen (Dat./Verz.)"
inline constexpr int kTextSourceLabel = 5404;     // "Quelle:"
inline constexpr int kTextTargetLabel = 5405;     // "Ziel:"
inline constexpr int kTextRemainingLabel = 5406;  // "Geschätzte Restzeit (Std:Min:Sek):"
inline constexpr int kTextSpeedLabel = 5407;      // "Geschwindigkeit:"
inline constexpr int kTextYes = 5408;             // "Ja"
inline constexpr int kTextNo = 5409;              // "Nein"
inline constexpr int kTextRunNotStarted = 5410; // "Der Kopiervorgang konnte nicht gestartet werden: Das System hat keinen weiteren Thread zugelassen.\r\n"
inline constexpr int kTextCancelButton = TextId::Cancel;     // "Abbrechen"
inline constexpr int kTextCancelQuestion = TextId::CancelRunQuestion;   // "Soll das Kopieren abgebrochen werden ?"
inline constexpr int kTextCloseButton = TextId::Close;      // "Schließen"
inline constexpr int kTextEstimatedEndLabel = TextId::EstimatedEndLabel; // "geschätzte Ende Zeit"
inline constexpr int kTextEndLabel = TextId::EndTimeLabel;         // "Ende Zeit"
inline constexpr int kTextShutdownReboot = TextId::ShutdownRebootMessage;
inline constexpr int kTextShutdownPowerOff = TextId::ShutdownPowerOffMessage;

// Control numbers of the run window whose captions come from the control table.
inline constexpr int kControlSummaryBox = 1024;
inline constexpr int kControlErrorLabel = 1029;
inline constexpr int kControlMessageBox = 1033;
inline constexpr int kControlEndTimeLabel = 1138;
