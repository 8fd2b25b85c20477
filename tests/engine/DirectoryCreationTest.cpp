/*
 * Tests CreateDirectoryTree and CreateDirectoryTreeWithSecurity under the TreeTest root. Fault
 * arming makes a chosen CreateDirectory, GetSecurity or SetSecurity call fail with a given error.
 * The plain function must create missing levels from the top down, and it must succeed without
 * creating anything when the path already names a directory. It must report ENOTDIR or EEXIST when
 * a file or a dangling link is in the way. The security variant copies mode, group and ACLs from a
 * source tree whose levels are paired from the bottom. Its int out-parameter separates creation
 * failures (0) from failures that happen after creation, and it refuses components with blanks
 * beside a slash.
 */
#include "engine/DirectoryCreation.h"

#include "DirectoryTreeFixture.h"
#include "engine/CUtil.h"
#include "platform/FaultInjection.h"
#include "platform/FileSystem.h"
#include "platform/TestFiles.h"
#include "platform/LastError.h"
#include "platform/Security.h"

#include <gtest/gtest.h>

#include <cerrno>

using namespace treefixture;
using platform::CreateDirectoryTree;
using platform::fault::Operation;

namespace {

class DirectoryCreation : public TreeTest {};

} // namespace

TEST_F(DirectoryCreation, CreatesEveryMissingLevel)
{
    // Rows run in order, so the last row finds a/b/c already made; the third row shows that
    // repeated and trailing slashes collapse to the two levels s1 and s2.
    const struct { const char16_t *path; const char16_t *deepest; } rows[] = {
        {u"a/b/c", u"a/b/c"},
        {u"t1/t2/", u"t1/t2"},
        {u"s1//s2///", u"s1/s2"},
        {u"a/b/c/d", u"a/b/c/d"}, // three levels exist from the first row
    };
    for (const auto &row : rows) {
        const QString path = Path(QString::fromUtf16(row.path));
        EXPECT_TRUE(CreateDirectoryTree(path)) << qPrintable(path);
        EXPECT_TRUE(IsDir(PathBytes(QString::fromUtf16(row.deepest)))) << qPrintable(path);
    }
}

TEST_F(DirectoryCreation, ExistingDirectoryNeedsNoCreation)
{
    ASSERT_TRUE(MakeDir(PathBytes(u"here"_qs)));
    ASSERT_TRUE(MakeLink("here", PathBytes(u"linked"_qs)));
    // Every path already names a directory, including one reached through a link, the root, "/"
    // and the empty string. CreateDirectory is armed to fail on its first call, so success proves
    // that no creation was attempted.
    for (const QString &path : {Path(u"here"_qs), Path(u"here/"_qs), Path(u"linked"_qs), m_root, u"/"_qs, QString()}) {
        platform::fault::Arm(Operation::CreateDirectory, 1, EACCES);
        EXPECT_TRUE(CreateDirectoryTree(path)) << qPrintable(path);
    }
}

TEST_F(DirectoryCreation, LevelsAreCreatedTopDownAndAFailureStopsThere)
{
    // failingCall n makes the nth CreateDirectory fail. For example, in row 2 the first call
    // creates r2/a and the call for r2/a/b fails, so r2/a exists and r2/a/b does not, which shows
    // the levels go top down.
    const struct { int failingCall; const char16_t *lastCreated; const char16_t *firstMissing; } rows[] = {
        {1, nullptr, u"r1/a"},
        {2, u"r2/a", u"r2/a/b"},
        {3, u"r3/a/b", u"r3/a/b/c"},
    };
    for (const auto &row : rows) {
        // The first path component, such as "r2", is made beforehand, so creation calls start at
        // its child "a".
        const QString root = QString::fromUtf16(row.firstMissing).section(u'/', 0, 0);
        ASSERT_TRUE(MakeDir(PathBytes(root)));
        platform::fault::Arm(Operation::CreateDirectory, row.failingCall, EACCES);
        EXPECT_EQ(testfiles::ErrorOf(CreateDirectoryTree(Path(root + u"/a/b/c"_qs))), EACCES) << row.failingCall;
        if (row.lastCreated) {
            EXPECT_TRUE(IsDir(PathBytes(QString::fromUtf16(row.lastCreated)))) << row.failingCall;
        }
        EXPECT_FALSE(Exists(PathBytes(QString::fromUtf16(row.firstMissing)))) << row.failingCall;
        // Disarming between rows keeps an unused arm from hitting the next row.
        platform::fault::Disarm();
    }
}

TEST_F(DirectoryCreation, SomethingElseInTheWayFails)
{
    ASSERT_TRUE(MakeFile(PathBytes(u"file"_qs), "x"));
    ASSERT_TRUE(MakeLink("nowhere", PathBytes(u"dangling"_qs)));
    // A regular file blocks the path with ENOTDIR, even with a trailing slash or a child below it;
    // a dangling link gives EEXIST, and its target "nowhere" is never created.
    const struct { const char16_t *path; int error; } rows[] = {
        {u"file", ENOTDIR},
        {u"file/", ENOTDIR},
        {u"file/sub", ENOTDIR},
        {u"dangling", EEXIST},
    };
    for (const auto &row : rows) {
        const QString path = Path(QString::fromUtf16(row.path));
        EXPECT_EQ(testfiles::ErrorOf(CreateDirectoryTree(path)), row.error) << qPrintable(path);
    }
    EXPECT_FALSE(Exists(PathBytes(u"nowhere"_qs)));
}

TEST_F(DirectoryCreation, WithSecurityRefusesBlanksBesideSlashes)
{
    ASSERT_TRUE(MakeDir(PathBytes(u"src"_qs)));
    // A blank before a slash, after a slash or at the end is refused with code 0, and neither
    // "dir" nor "dir " is created.
    for (const char16_t *target : {u"dir /sub", u"dir/ sub", u"dir/sub ", u"dir /"}) {
        // Starting at 99 shows that the function writes code even when it fails.
        int code = 99;
        EXPECT_FALSE(CreateDirectoryTreeWithSecurity(Path(QString::fromUtf16(target)), Path(u"src"_qs), &code))
            << qPrintable(QString::fromUtf16(target));
        EXPECT_EQ(code, 0);
    }
    EXPECT_FALSE(Exists(PathBytes(u"dir"_qs)));
    EXPECT_FALSE(Exists(PathBytes(u"dir "_qs)));
}

TEST_F(DirectoryCreation, WithSecurityPairsLevelsFromTheBottom)
{
    const struct { const char16_t *dir; mode_t mode; } sourceLevels[] = {
        {u"s", 0750}, {u"s/a", 0751}, {u"s/a/b", 0705},
    };
    for (const auto &level : sourceLevels) {
        ASSERT_TRUE(MakeDir(PathBytes(QString::fromUtf16(level.dir))));
        ASSERT_EQ(chmod(PathBytes(QString::fromUtf16(level.dir)).constData(), level.mode), 0);
    }
    ASSERT_TRUE(MakeDir(PathBytes(u"t"_qs), 0700));
    // chmod fixes the starting mode at 0700 so the final check shows that an existing level was
    // left alone.
    ASSERT_EQ(chmod(PathBytes(u"t"_qs).constData(), 0700), 0);

    int code = 99;
    // Levels pair from the bottom: t/x/a/b gets 0705 from s/a/b, t/x/a gets 0751 from s/a, t/x
    // gets 0750 from s, and the existing t keeps 0700.
    EXPECT_TRUE(CreateDirectoryTreeWithSecurity(Path(u"t/x/a/b/"_qs), Path(u"s/a/b/"_qs), &code));
    EXPECT_EQ(code, 0);

    const struct { const char16_t *dir; mode_t mode; } expected[] = {
        {u"t", 0700}, {u"t/x", 0750}, {u"t/x/a", 0751}, {u"t/x/a/b", 0705},
    };
    for (const auto &row : expected)
        EXPECT_EQ(ModeOf(PathBytes(QString::fromUtf16(row.dir))), row.mode) << qPrintable(QString::fromUtf16(row.dir));
}

TEST_F(DirectoryCreation, WithSecurityLeavesAnExistingTargetAlone)
{
    ASSERT_TRUE(MakeDir(PathBytes(u"src"_qs), 0755));
    ASSERT_TRUE(MakeDir(PathBytes(u"dst"_qs), 0700));
    ASSERT_EQ(chmod(PathBytes(u"dst"_qs).constData(), 0700), 0);
    // CreateDirectory would fail if called; success with dst still at 0700 rather than src's 0755
    // shows that nothing was created and no security was copied onto it.
    platform::fault::Arm(Operation::CreateDirectory, 1, EACCES);
    int code = 99;
    EXPECT_TRUE(CreateDirectoryTreeWithSecurity(Path(u"dst"_qs), Path(u"src"_qs), &code));
    EXPECT_EQ(code, 0);
    EXPECT_EQ(ModeOf(PathBytes(u"dst"_qs)), mode_t(0700));
}

TEST_F(DirectoryCreation, WithSecurityTellsCreationFailureFromTransferFailure)
{
    ASSERT_TRUE(MakeDir(PathBytes(u"src"_qs)));
    const struct {
        Operation operation;
        int error;
        const char16_t *source;
        int expectedCode;
        bool created;
    } rows[] = {
        {Operation::CreateDirectory, EACCES, u"src", 0, false},
        {Operation::GetSecurity, EIO, u"src", EIO, true},
        {Operation::SetSecurity, EPERM, u"src", EPERM, true},
        {Operation::Stat, 0, u"missing", ENOENT, true}, // error 0: nothing armed, the source is missing
    };
    int index = 0;
    for (const auto &row : rows) {
        // Each row gets its own target, out0 to out3, so a directory created by one row cannot
        // satisfy the next.
        const QString target = u"out%1"_qs.arg(index++);
        if (row.error != 0)
            platform::fault::Arm(row.operation, 1, row.error);
        int code = 99;
        EXPECT_FALSE(CreateDirectoryTreeWithSecurity(Path(target), Path(QString::fromUtf16(row.source)), &code))
            << qPrintable(target);
        EXPECT_EQ(code, row.expectedCode) << qPrintable(target);
        if (row.expectedCode == 0) {
            EXPECT_EQ(platform::LastError(), row.error) << qPrintable(target);
        }
        EXPECT_EQ(IsDir(PathBytes(target)), row.created) << qPrintable(target);
        platform::fault::Disarm();
    }
}

TEST_F(DirectoryCreation, WithSecurityCopiesGroupAndAcl)
{
    ASSERT_TRUE(MakeDir(PathBytes(u"src"_qs), 0770));
    const QByteArray source = PathBytes(u"src"_qs);
    // The group change is made and checked only when running as root.
    if (geteuid() == 0) {
        ASSERT_EQ(chown(source.constData(), uid_t(-1), gid_t(4321)), 0);
    }
    // withAcl is false when either ACL cannot be set; then only equality of the whole descriptors
    // is checked.
    const bool withAcl = SetAclText(source, "u::rwx,u:12345:r-x,g::r-x,m::r-x,o::---", ACL_TYPE_ACCESS)
                         && SetAclText(source, "u::rwx,g::r-x,g:2345:rwx,m::rwx,o::---", ACL_TYPE_DEFAULT);

    int code = 99;
    EXPECT_TRUE(CreateDirectoryTreeWithSecurity(Path(u"dst"_qs), Path(u"src"_qs), &code));
    EXPECT_EQ(code, 0);

    const platform::Result<platform::SecurityDescriptor> from = platform::GetSecurity(Path(u"src"_qs));
    const platform::Result<platform::SecurityDescriptor> to = platform::GetSecurity(Path(u"dst"_qs));
    ASSERT_TRUE(from);
    ASSERT_TRUE(to);
    // The whole security descriptor of dst must equal that of src, not just its mode.
    EXPECT_EQ(*to, *from);
    if (geteuid() == 0) {
        EXPECT_EQ(to->group, 4321u);
    }
    if (withAcl) {
        EXPECT_FALSE(to->accessAcl.isEmpty());
        EXPECT_FALSE(to->defaultAcl.isEmpty());
    }
}
