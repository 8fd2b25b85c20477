/*
 * Tests CopyDirectoryRights and MayCopyRights on Linux directories through libacl. SetUp builds a
 * source directory with mode 02750 and, when running as root, group 4321. Each case compares the
 * returned outcome and log text against strings built from the text resources. Rights renders the
 * access ACL, default ACL, group and mode of a path as one line, so source and target can be
 * compared as a whole. Failures are produced by arming platform fault hooks, which TearDown
 * disarms after every test.
 */
#include "engine/RightsCopy.h"

#include "engine/CUtil.h"
#include "platform/FaultInjection.h"
#include "platform/TestFiles.h"
#include "resources/Strings.h"
#include "resources/TextFormat.h"
#include "resources/TextIds.h"
#include "support/Capability.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <acl/libacl.h>
#include <sys/acl.h>
#include <sys/stat.h>

using namespace rights;

namespace {

// A plain log line: the resource text followed by CRLF.
QString Entry(int id)
{
    return LoadStr(id) + QStringLiteral("\r\n");
}

// Formats the text, turns each LF into CRLF and appends a final CRLF, giving the form a multi-line
// error takes in the log.
QString ErrorEntry(int id, std::initializer_list<FormatArg> args)
{
    QString text = FormatStr(id, args);
    text.replace(u'\n', QStringLiteral("\r\n"));
    return text + QStringLiteral("\r\n");
}

// The system text for an errno value, with surrounding whitespace trimmed so it can be embedded in
// a formatted message.
QString ErrorText(int code)
{
    return CUtil::GetErrorText(code).trimmed();
}

class RightsCopyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        source = dir.path() + QStringLiteral("/source");
        ASSERT_EQ(::mkdir(testfiles::Bytes(source).constData(), 0750), 0);
        // mkdir's mode is reduced by the umask, so chmod then sets exactly 02750, including the
        // setgid bit, which Rights compares.
        ASSERT_EQ(::chmod(testfiles::Bytes(source).constData(), 02750), 0);
        // Only root may give a directory a group it is not a member of.
        if (::geteuid() == 0) {
            // uid_t(-1) leaves the owner unchanged, so only the group moves to 4321.
            ASSERT_EQ(::chown(testfiles::Bytes(source).constData(), uid_t(-1), 4321), 0);
        }
    }
    // Disarming here keeps a fault still armed by a failed expectation from hitting the next test.
    void TearDown() override { platform::fault::Disarm(); }

    // Returns false when acl_set_file fails, for example on a file system without ACL support.
    static bool SetAcl(const QString &path, acl_type_t type, const char *text)
    {
        acl_t acl = acl_from_text(text);
        const int rc = acl_set_file(testfiles::Bytes(path).constData(), type, acl);
        acl_free(acl);
        return rc == 0;
    }

    // Gives "?" when no ACL can be read. Numeric ids, abbreviation and comma separators make equal
    // ACLs print as equal bytes.
    static QByteArray AclText(const QString &path, acl_type_t type)
    {
        acl_t acl = acl_get_file(testfiles::Bytes(path).constData(), type);
        if (!acl)
            return "?";
        char *text = acl_to_any_text(acl, nullptr, ',', TEXT_NUMERIC_IDS | TEXT_ABBREVIATE);
        const QByteArray result(text);
        acl_free(text);
        acl_free(acl);
        return result;
    }

    // Everything that must arrive: the ACLs as libacl reads them, group and mode.
    static QByteArray Rights(const QString &path)
    {
        struct stat st{};
        EXPECT_EQ(::stat(testfiles::Bytes(path).constData(), &st), 0);
        // Masking with 07777 keeps the permission, setuid, setgid and sticky bits and drops the
        // file-type bits; they are printed in octal.
        return AclText(path, ACL_TYPE_ACCESS) + " | " + AclText(path, ACL_TYPE_DEFAULT) + " | "
            + QByteArray::number(st.st_gid) + " | " + QByteArray::number(st.st_mode & 07777, 8);
    }

    QTemporaryDir dir;
    QString source;
};

struct TargetRow {
    const char *name;
    bool targetExists;
    bool sourceHasAcl;
};

class RightsTargetTest : public RightsCopyTest, public ::testing::WithParamInterface<TargetRow> {};

TEST_P(RightsTargetTest, TargetGetsTheSourcesRightsExactly)
{
    const TargetRow &row = GetParam();
    // The source ACL has named user and group entries and a mask. If the file system refuses them,
    // the test is skipped rather than failed.
    if (row.sourceHasAcl
        && !(SetAcl(source, ACL_TYPE_ACCESS, "u::rwx,u:4242:r-x,g::r-x,g:4343:rwx,m::rwx,o::---")
             && SetAcl(source, ACL_TYPE_DEFAULT, "u::rwx,u:4242:rwx,g::r-x,m::rwx,o::---")))
        SKIP_WITHOUT_CAPABILITY("the temporary file system keeps no ACLs");
    // The target lies two levels below directories that may not exist, so the missing cases also
    // need its parents created.
    const QString target = dir.path() + QStringLiteral("/new/deeper/target");
    if (row.targetExists) {
        ASSERT_EQ(::mkdir(testfiles::Bytes(dir.path() + QStringLiteral("/new")).constData(), 0777), 0);
        ASSERT_EQ(::mkdir(testfiles::Bytes(dir.path() + QStringLiteral("/new/deeper")).constData(), 0777), 0);
        ASSERT_EQ(::mkdir(testfiles::Bytes(target).constData(), 0777), 0);
        // The existing target gets a different ACL that the copy must replace. When the source has
        // no ACL, failing to set this one does not fail the test.
        ASSERT_TRUE(SetAcl(target, ACL_TYPE_ACCESS, "u::rwx,u:99:rwx,g::rwx,m::rwx,o::rwx")
                    || !row.sourceHasAcl);
    }

    const RightsCopyResult result = CopyDirectoryRights(source, target);

    EXPECT_EQ(result.Outcome, RightsOutcome::Copied);
    // TargetCreated appears only when the target was missing; every successful copy ends with
    // RightsCopied and a blank CRLF line.
    const QString expectedLog = (row.targetExists ? QString() : Entry(TextId::TargetCreated))
        + Entry(TextId::RightsCopied) + QStringLiteral("\r\n");
    EXPECT_EQ(result.Log, expectedLog);
    EXPECT_EQ(Rights(target), Rights(source));
}

INSTANTIATE_TEST_SUITE_P(Targets, RightsTargetTest,
                         ::testing::Values(TargetRow{"MissingWithAcl", false, true},
                                           TargetRow{"ExistingWithAcl", true, true},
                                           TargetRow{"ExistingWithoutAcl", true, false},
                                           TargetRow{"MissingWithoutAcl", false, false}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(RightsCopyTest, FailuresAreReportedInTheLog)
{
    const QString file = dir.path() + QStringLiteral("/file");
    ASSERT_TRUE(testfiles::WriteFile(file, "x"));
    // A path below a regular file cannot be created, which gives ENOTDIR.
    const QString uncreatable = file + QStringLiteral("/target");
    RightsCopyResult result = CopyDirectoryRights(source, uncreatable);
    EXPECT_EQ(result.Outcome, RightsOutcome::TargetNotCreated);
    EXPECT_EQ(result.Log, ErrorEntry(TextId::TargetNotCreated, {uncreatable, ErrorText(ENOTDIR)}) + QStringLiteral("\r\n"));

    const QString target = dir.path() + QStringLiteral("/target");
    // The target is created before the source's rights are read, so the log starts with
    // TargetCreated even though the read then fails with EACCES.
    platform::fault::Arm(platform::fault::Operation::GetSecurity, 1, EACCES);
    result = CopyDirectoryRights(source, target);
    EXPECT_EQ(result.Outcome, RightsOutcome::SourceUnreadable);
    EXPECT_EQ(result.Log, Entry(TextId::TargetCreated)
                              + ErrorEntry(TextId::SourceRightsUnreadable, {ErrorText(EACCES)}) + QStringLiteral("\r\n"));

    // The target now exists from the previous call, so this log has no TargetCreated line; the
    // injected EPERM on writing gives NotApplied.
    platform::fault::Arm(platform::fault::Operation::SetSecurity, 1, EPERM);
    result = CopyDirectoryRights(source, target);
    EXPECT_EQ(result.Outcome, RightsOutcome::NotApplied);
    EXPECT_EQ(result.Log, ErrorEntry(TextId::RightsNotApplied, {ErrorText(EPERM)}) + QStringLiteral("\r\n"));
    EXPECT_TRUE(result.Log.contains(QStringLiteral("übertragen  werden")));
}

// Only an existing source with an absolute target is enabled; a relative or empty target, a
// missing source or an empty source each disable copying.
TEST_F(RightsCopyTest, EnablingRule)
{
    const struct {
        QString source;
        QString target;
        bool enabled;
    } rows[] = {
        {source, QStringLiteral("/x"), true},
        {source, QStringLiteral("x"), false},
        {source, QString(), false},
        {dir.path() + QStringLiteral("/missing"), QStringLiteral("/target"), false},
        {QString(), QStringLiteral("/target"), false},
    };
    for (const auto &row : rows)
        EXPECT_EQ(MayCopyRights(row.source, row.target), row.enabled) << row.source.toStdString() << " "
                                                                       << row.target.toStdString();
}

} // namespace
