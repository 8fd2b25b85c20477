#include "engine/RetryListRestore.h"

#include "engine/CProtokolldatei.h"
#include "model/CViewData.h"
#include "model/CheckFileFormat.h"
#include "resources/TextFormat.h"
#include "resources/TextIds.h"

#include <algorithm>

bool RestoreRetryPairs(const CViewData &params, QString *errorText)
{
    if (params.RetryListFile.isEmpty())
        return true;
    const qsizetype count = std::min(params.RetrySources.size(), params.RetryTargets.size());
    QString block;
    for (qsizetype i = 0; i < count; ++i)
        block += RecordLine(FormatStr(TextId::RetryListLine, {params.RetrySources[i], params.RetryTargets[i]}));
    return AppendRecordBlock(params.RetryListFile, EncodeUtf16Le(block), errorText);
}
