#include "engine/CProtokolldatei.h"

#include "engine/CUtil.h"
#include "engine/RecordPathText.h"
#include "model/CheckFileFormat.h"
#include "platform/FileSystem.h"
#include "platform/LastError.h"
#include "resources/TextFormat.h"
#include "resources/TextIds.h"

#include <cerrno>
#include <mutex>

namespace {

// The one append lock of the process: it serialises every AppendTo of every record file.
std::mutex &appendLock()
{
    static std::mutex lock;
    return lock;
}

constexpr qsizetype kMaxErrorTextLength = 1000;
// Lines are gathered up to this size before they go to the temporary file.
constexpr qsizetype kPendingLimit = 64 * 1024;

QString lastErrorText(int err)
{
    return CUtil::GetErrorText(err).left(kMaxErrorTextLength);
}

// The final file must be a regular file: a FIFO would keep the append, and with it the
// process-wide lock, waiting for a reader that may never come. Opening refuses it with EINVAL.
std::unexpected<platform::Error> appendFailure(const QString &finalPath, int err)
{
    return platform::Fail(err, err == EINVAL ? FormatStr(TextId::NotARegularFile, {RecordPathText(finalPath)})
                                             : lastErrorText(err));
}

// The block goes to the end of the final file in one write and is synced there, so that a
// finished run's records survive a power loss. The file handle still leaves its reason in the
// last error.
bool appendBlock(const QString &finalPath, const QByteArray &block)
{
    platform::FileHandle target;
    if (!target.Open(finalPath, platform::OpenMode::CreateAppend))
        return false;
    if (!target.Write(block) || !target.Sync()) {
        const int err = platform::LastError();
        target.Close();
        return platform::FailWith(err);
    }
    return target.Close();
}

} // namespace

platform::Result<> AppendRecordBlock(const QString &finalPath, const QByteArray &block)
{
    if (appendBlock(finalPath, block))
        return {};
    return appendFailure(finalPath, platform::LastError());
}

QString RecordLine(const QString &text)
{
    qsizetype end = text.size();
    while (end > 0 && (text[end - 1] == u'\r' || text[end - 1] == u'\n'))
        --end;
    QString line = text.left(end);
    line.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    return line + QStringLiteral("\r\n");
}

CProtokolldatei::~CProtokolldatei()
{
    discardTemp();
}

platform::Result<> CProtokolldatei::OpenTemp()
{
    discardTemp();
    QString reason;
    if (!CUtil::MakeTempFile(&m_temp, &reason))
        return platform::Fail(CUtil::LastError(), reason);
    // Used through its descriptor only: without a name nothing of it can be left behind,
    // however the run ends. A name that cannot go now goes with discardTemp.
    if (platform::RemoveFile(m_temp.Path))
        m_temp.Path.clear();
    return {};
}

bool CProtokolldatei::IsOpen() const
{
    return m_temp.Handle.IsOpen();
}

bool CProtokolldatei::WriteLine(const QString &text)
{
    if (!IsOpen())
        return false;
    m_pending += EncodeUtf16Le(RecordLine(text));
    if (m_pending.size() >= kPendingLimit && !m_tempFull)
        flushPending();
    return true;
}

// Lines the temporary file does not take (its file system is full, say) stay in memory and
// go to the final file with the rest of the block, so that no line is lost on the way.
void CProtokolldatei::flushPending()
{
    if (m_temp.Handle.Write(m_pending))
        m_pending.clear();
    else
        m_tempFull = true;
}

bool CProtokolldatei::readBlock(QByteArray *block)
{
    if (!m_temp.Handle.Rewind())
        return false;
    char buffer[16 * 1024];
    for (;;) {
        const qint64 got = m_temp.Handle.Read(buffer, sizeof buffer);
        if (got < 0)
            return false;
        if (got == 0)
            break;
        block->append(buffer, got);
    }
    block->append(m_pending);
    return true;
}

platform::Result<> CProtokolldatei::AppendTo(const QString &finalPath)
{
    std::lock_guard<std::mutex> guard(appendLock());
    if (!IsOpen())
        return {};
    QByteArray block;
    int err = 0;
    if (!readBlock(&block) || !appendBlock(finalPath, block))
        err = platform::LastError();
    discardTemp();
    if (err != 0)
        return appendFailure(finalPath, err);
    return {};
}

void CProtokolldatei::discardTemp()
{
    m_pending.clear();
    m_tempFull = false;
    if (m_temp.Handle.IsOpen())
        m_temp.Handle.Close();
    if (!m_temp.Path.isEmpty()) {
        // What cannot be removed now stays behind as a temporary file; the record is done.
        (void)platform::RemoveFile(m_temp.Path);
        m_temp.Path.clear();
    }
}
