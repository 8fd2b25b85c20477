/*
 * Keeps a directory's file names packed in one string with an end offset per row. Size, time and
 * flag columns sit beside it, parallel to the names. AddFile appends a row, FinishListing trims
 * spare capacity, and NameAt cuts each name back out.
 */
#include "engine/CDirStruct.h"

void CDirStruct::AddFile(const QString &name, qint64 size, qint64 time, quint32 flags, const QString &extra)
{
    m_names.append(name);
    m_nameEnds.append(quint32(m_names.size()));
    Sizes.append(size);
    Times.append(time);
    Flags.append(flags);
    if (!extra.isEmpty()) {
        // Pads the earlier rows with empty checksums so that this one lands at its own row index.
        Extra.resize(FileCount() - 1);
        Extra.append(extra);
    }
}

void CDirStruct::FinishListing()
{
    m_names.squeeze();
    m_nameEnds.squeeze();
    Sizes.squeeze();
    Times.squeeze();
    Flags.squeeze();
    Extra.squeeze();
}

QStringView CDirStruct::NameAt(qsizetype i) const
{
    // For "ab" then "cde" the ends are 2 and 5, so row 1 begins at 2 with length 3.
    const qsizetype begin = i == 0 ? 0 : qsizetype(m_nameEnds[i - 1]);
    return QStringView(m_names).mid(begin, qsizetype(m_nameEnds[i]) - begin);
}

QStringList CDirStruct::Names() const
{
    QStringList names;
    names.reserve(FileCount());
    for (qsizetype i = 0; i < FileCount(); ++i)
        names.append(NameAt(i).toString());
    return names;
}

void FreeDirStructArray(CDirStructArray &array)
{
    array.clear();
}
