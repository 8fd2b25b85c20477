/*
 * Rebuilds the retry list from the run parameters: one formatted line per source and target pair,
 * all encoded as UTF-16 LE and appended as one block.
 */
#include "engine/RetryListRestore.h"

#include "engine/CProtokolldatei.h"
#include "model/CViewData.h"
#include "model/CheckFileFormat.h"
#include "resources/TextFormat.h"
#include "resources/TextIds.h"

#include <algorithm>

platform::Result<> RestoreRetryPairs(const CViewData &params)
{
    if (params.RetryListFile.isEmpty())
        return {};
    // Pairs past the shorter list are dropped, e.g. 3 sources and 2 targets give 2 lines.
    const qsizetype count = std::min(params.RetrySources.size(), params.RetryTargets.size());
    QString block;
    for (qsizetype i = 0; i < count; ++i)
        block += RecordLine(FormatStr(TextId::RetryListLine, {params.RetrySources[i], params.RetryTargets[i]}));
    return AppendRecordBlock(params.RetryListFile, EncodeUtf16Le(block));
}
