#pragma once

#include "engine/CZusammenfassung.h"

#include <QByteArray>
#include <QDateTime>

#include <map>

class CViewData;

namespace cli {

// What a script learns of a finished run.
struct RunResult {
    QDateTime Start;
    QDateTime End;
    int ExitStatus = 0;
    bool Cancelled = false;
    // Every error line of the run, those outside a job (a temporary folder refused, a summary
    // that could not be written) included; the jobs' own errors are in their counters.
    int ErrorLines = 0;
    CZusammenfassung::Totals Total;
    std::map<int, CZusammenfassung::Totals> Jobs;
};

// The run as one JSON object, with the paths of its record files from `params` (null where
// the project names none), followed by a line feed.
QByteArray RunResultJson(const RunResult &result, const CViewData &params);

} // namespace cli
