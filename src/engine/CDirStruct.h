#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QtGlobal>

#include <memory>
#include <vector>

// One listed directory with one row per collected file. The columns are parallel: row i of
// each belongs to the name NameAt(i). Subdirectories get records of their own. A whole tree
// is held for a job, so the names lie one after the other in one string, not in a string each.
class CDirStruct {
public:
    explicit CDirStruct(const QString &dir) : Dir(dir) {}

    QString Dir;          // the directory's path, without a trailing '/' (except for "/" itself)
    QList<qint64> Sizes;  // bytes
    QList<qint64> Times;  // last-write time as FILETIME
    QList<quint32> Flags; // the selection's flag word per file
    // The files' MD5 checksums where they were computed. Most listings compute none, so the
    // column only reaches as far as the last file that has one: read it through ExtraAt.
    QStringList Extra;

    // The errno of a listing that failed (unreadable or vanished directory), else 0. Such a
    // record has no rows; the walk can tell the user that the directory was not backed up.
    int ListError = 0;

    void AddFile(const QString &name, qint64 size, qint64 time, quint32 flags, const QString &extra);
    // Gives back what the columns reserved beyond their rows once the directory is listed:
    // a tree of hundreds of thousands of files is held for the whole job.
    void FinishListing();
    qsizetype FileCount() const { return m_nameEnds.size(); }
    // The name of row `i`, without a path; valid while the record lives unchanged.
    QStringView NameAt(qsizetype i) const;
    // Every name in listing order, each a string of its own.
    QStringList Names() const;
    // The checksum of row `i`, or empty.
    QString ExtraAt(qsizetype i) const { return Extra.value(i); }

private:
    QString m_names;             // the names one after the other
    QList<quint32> m_nameEnds;   // where each name ends in m_names
};

// The listing of a tree: owns its records, in depth-first pre-order.
using CDirStructArray = std::vector<std::unique_ptr<CDirStruct>>;

// Deletes every record and leaves the array empty.
void FreeDirStructArray(CDirStructArray &array);
