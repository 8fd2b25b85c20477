#include "engine/CDirStruct.h"

void CDirStruct::AddFile(const QString &name, qint64 size, qint64 time, quint32 flags, const QString &extra)
{
    Names.append(name);
    Sizes.append(size);
    Times.append(time);
    Flags.append(flags);
    if (!extra.isEmpty()) {
        Extra.resize(Names.size() - 1);
        Extra.append(extra);
    }
}

void CDirStruct::FinishListing()
{
    Names.squeeze();
    Sizes.squeeze();
    Times.squeeze();
    Flags.squeeze();
    Extra.squeeze();
}

void FreeDirStructArray(CDirStructArray &array)
{
    array.clear();
}
