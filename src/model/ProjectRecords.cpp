/*
 * Serializes the job records and the option groups of a project, each record starting with its
 * version dword. Option groups are written and read field by field from the table
 * OptionFields<Group>(). The table's order is therefore the record order, and each field's Since
 * gives the first record version that carries it. Reading goes through helpers that assign a field
 * only after a successful read, so a truncated file leaves the later fields untouched. The job
 * record and the Option group have their own readers for the layouts of older versions.
 */
#include "model/ProjectRecords.h"

#include "model/ArchiveReader.h"
#include "model/ArchiveWriter.h"
#include "model/CPageDateien.h"
#include "model/CPageDatum.h"
#include "model/CPageMuster.h"
#include "model/CPageOption.h"
#include "model/CPagePruefdatei.h"
#include "model/CPageUnzip.h"
#include "model/CPageZip.h"
#include "model/OptionFields.h"

namespace model {

namespace {

// The field helpers change a field only when its read succeeded, so a file that ends inside a
// record leaves the fields after the break as they were.
void readValue(ArchiveReader &in, qint32 &field)
{
    // Read as unsigned and reinterpreted, so the stored pattern 0xFFFFFFFF becomes -1.
    const quint32 value = in.ReadDword();
    if (!in.Failed())
        field = qint32(value);
}

void readValue(ArchiveReader &in, quint32 &field)
{
    const quint32 value = in.ReadDword();
    if (!in.Failed())
        field = value;
}

void readValue(ArchiveReader &in, QString &field)
{
    // Moved into the field only on success, so a failed read leaves the old text.
    QString value = in.ReadString();
    if (!in.Failed())
        field = std::move(value);
}

// A field that its row does not let be read, such as an unknown date-folder id, keeps its value.
template <class Group> void readField(ArchiveReader &in, const OptionField<Group> &field, Group &group)
{
    switch (field.Kind) {
    case OptionKind::Flag:
    case OptionKind::Number:
        // A number is held either in an unsigned member or in a signed one; only the signed path
        // has a Readable check.
        if (field.Unsigned) {
            readValue(in, group.*field.Unsigned);
        } else {
            // Starts from the current value, so after a failed read the old value is checked and
            // written back unchanged.
            qint32 value = group.*field.Signed;
            readValue(in, value);
            // A field without a Readable check takes every value read.
            if (!field.Readable || field.Readable(value))
                group.*field.Signed = value;
        }
        return;
    case OptionKind::Text:
        readValue(in, group.*field.Text);
        return;
    }
}

// The fields of a record of `version` that version carries, in record order.
template <class Group>
void readFields(ArchiveReader &in, quint32 version, std::span<const OptionField<Group>> fields, Group &group)
{
    for (const OptionField<Group> &field : fields) {
        // A field newer than the record is skipped and keeps its value; a field with Since 10 is
        // not read from a version 8 record.
        if (version >= field.Since)
            readField(in, field, group);
    }
}

template <class Group> void writeFields(ArchiveWriter &out, quint32 version, const Group &group)
{
    // Always writes the newest layout, meaning every field of the table whatever its Since.
    out.WriteDword(version);
    for (const OptionField<Group> &field : OptionFields<Group>()) {
        switch (field.Kind) {
        case OptionKind::Flag:
            out.WriteBool(group.*field.Signed);
            break;
        case OptionKind::Number:
            // Written as the 32-bit pattern of the number, so a negative value comes back through
            // the signed read in readValue.
            out.WriteDword(quint32(field.NumberIn(group)));
            break;
        case OptionKind::Text:
            out.WriteString(group.*field.Text);
            break;
        }
    }
}

template <class Group> void readRecord(ArchiveReader &in, quint32 newest, Group &group)
{
    // ReadVersion is given the newest record version known for the group.
    const quint32 version = in.ReadVersion(newest);
    readFields(in, version, OptionFields<Group>(), group);
}

} // namespace

void WriteRecord(ArchiveWriter &out, const CListData &job)
{
    // Written in the current layout, which has no value between Active and WithSubdirs.
    out.WriteDword(RecordVersion::ListData);
    out.WriteBool(job.Active);
    out.WriteBool(job.WithSubdirs);
    out.WriteString(job.SourceDir);
    out.WriteString(job.TargetDir);
}

void ReadRecord(ArchiveReader &in, CListData &job)
{
    const quint32 version = in.ReadVersion(RecordVersion::ListData);
    readValue(in, job.Active);
    // Records older than version 2 carry one more dword after Active; it is read and dropped so
    // that the following fields stay aligned.
    if (version < 2)
        in.ReadDword();
    readValue(in, job.WithSubdirs);
    readValue(in, job.SourceDir);
    readValue(in, job.TargetDir);
}

void WriteRecord(ArchiveWriter &out, const CPageOption &group)
{
    writeFields(out, RecordVersion::Option, group);
}

void ReadRecord(ArchiveReader &in, CPageOption &group, LegacyCheckFileFields &legacy)
{
    const quint32 version = in.ReadVersion(RecordVersion::Option);
    const std::span<const OptionField<CPageOption>> fields = OptionFields<CPageOption>();
    // Versions 3 to 8 keep the check-file path before the two target comparisons.
    const std::size_t checkFileAt = &OptionFieldOf(&CPageOption::OnlyExistingInTarget) - fields.data();
    readFields(in, version, fields.first(checkFileAt), group);
    // The legacy path goes into `legacy`, not into the group; readView moves it to Pruefdatei only
    // for view version 1.
    if (version >= 3 && version <= 8)
        readValue(in, legacy.CheckFile);
    readFields(in, version, fields.subspan(checkFileAt), group);
    // Version 8 ends with the checksum flag that later moved to the group "Prüfdatei"; the
    // fields after it came with version 10.
    if (version == 8)
        readValue(in, legacy.ChecksumEnabled);
}

void WriteRecord(ArchiveWriter &out, const CPageMuster &group)
{
    writeFields(out, RecordVersion::Muster, group);
}

void ReadRecord(ArchiveReader &in, CPageMuster &group)
{
    // Groups read this way differ between record versions only by the fields their Since values
    // exclude.
    readRecord(in, RecordVersion::Muster, group);
}

void WriteRecord(ArchiveWriter &out, const CPageDateien &group)
{
    writeFields(out, RecordVersion::Dateien, group);
}

void ReadRecord(ArchiveReader &in, CPageDateien &group)
{
    readRecord(in, RecordVersion::Dateien, group);
}

void WriteRecord(ArchiveWriter &out, const CPageDatum &group)
{
    writeFields(out, RecordVersion::Datum, group);
}

void ReadRecord(ArchiveReader &in, CPageDatum &group)
{
    readRecord(in, RecordVersion::Datum, group);
}

void WriteRecord(ArchiveWriter &out, const CPageZip &group)
{
    writeFields(out, RecordVersion::Zip, group);
}

void ReadRecord(ArchiveReader &in, CPageZip &group)
{
    readRecord(in, RecordVersion::Zip, group);
}

void WriteRecord(ArchiveWriter &out, const CPagePruefdatei &group)
{
    writeFields(out, RecordVersion::Pruefdatei, group);
}

void ReadRecord(ArchiveReader &in, CPagePruefdatei &group)
{
    readRecord(in, RecordVersion::Pruefdatei, group);
}

void WriteRecord(ArchiveWriter &out, const CPageUnzip &group)
{
    writeFields(out, RecordVersion::Unzip, group);
}

void ReadRecord(ArchiveReader &in, CPageUnzip &group)
{
    readRecord(in, RecordVersion::Unzip, group);
}

} // namespace model
