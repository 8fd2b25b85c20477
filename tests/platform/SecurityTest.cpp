/*
 * Checks that GetSecurity captures a path's mode, group and POSIX access and default ACLs into a
 * SecurityDescriptor, and that SetSecurity applies that descriptor to another path. The fixture
 * makes source and target directories requested with modes 0755 and 0700, so a copied mode shows.
 * The helpers set ACLs from text with libacl and read them back as numeric, abbreviated text for
 * comparison. Tests that need ACLs are skipped where the file system refuses them.
 */
#include "platform/Security.h"

#include "platform/LastError.h"
#include "TestFiles.h"
#include "support/Capability.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <acl/libacl.h>
#include <cerrno>
#include <sys/acl.h>

using namespace platform;

namespace {

class SecurityTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        source = dir.path() + QStringLiteral("/source");
        target = dir.path() + QStringLiteral("/target");
        ASSERT_EQ(::mkdir(testfiles::Bytes(source).constData(), 0755), 0);
        ASSERT_EQ(::mkdir(testfiles::Bytes(target).constData(), 0700), 0);
    }

    // Sets an ACL given as text; false when the file system has no ACLs.
    static bool SetAcl(const QString &path, acl_type_t type, const char *text)
    {
        acl_t acl = acl_from_text(text);
        EXPECT_NE(acl, nullptr) << text;
        const int rc = acl_set_file(testfiles::Bytes(path).constData(), type, acl);
        // errno is saved before acl_free, which could overwrite it, so an ENOTSUP refusal can be
        // told apart from other failures.
        const int err = errno;
        acl_free(acl);
        EXPECT_TRUE(rc == 0 || err == ENOTSUP) << text;
        return rc == 0;
    }

    static QByteArray AclText(const QString &path, acl_type_t type)
    {
        acl_t acl = acl_get_file(testfiles::Bytes(path).constData(), type);
        if (!acl)
            return {};
        // Numeric ids and abbreviated entries give one stable text per ACL, so source and target
        // ACLs can be compared as strings. The text buffer is released with acl_free as well.
        char *text = acl_to_any_text(acl, nullptr, ',', TEXT_NUMERIC_IDS | TEXT_ABBREVIATE);
        const QByteArray result(text);
        acl_free(text);
        acl_free(acl);
        return result;
    }

    static gid_t Group(const QString &path)
    {
        struct stat st{};
        EXPECT_EQ(::stat(testfiles::Bytes(path).constData(), &st), 0);
        return st.st_gid;
    }

    QTemporaryDir dir;
    QString source;
    QString target;
};

TEST_F(SecurityTest, ModeAndGroupTravel)
{
    const bool root = ::geteuid() == 0;
    // Changing the group to an arbitrary id needs root, so only then is the group itself shown to
    // travel; otherwise source and target just share the default group.
    if (root) {
        ASSERT_EQ(::chown(testfiles::Bytes(source).constData(), uid_t(-1), 4321), 0);
    }
    // 02750 includes the set-group-ID bit, which a directory target keeps.
    ASSERT_EQ(::chmod(testfiles::Bytes(source).constData(), 02750), 0);

    const Result<SecurityDescriptor> descriptor = GetSecurity(source);
    ASSERT_TRUE(descriptor);
    EXPECT_TRUE(descriptor->valid);
    EXPECT_TRUE(descriptor->isDirectory);
    EXPECT_EQ(descriptor->mode, 02750u);
    // A directory that has only a mode carries no ACL entries in its descriptor.
    EXPECT_TRUE(descriptor->accessAcl.isEmpty());
    EXPECT_TRUE(descriptor->defaultAcl.isEmpty());

    ASSERT_TRUE(SetSecurity(target, *descriptor));
    EXPECT_EQ(testfiles::Mode(target), 02750u);
    EXPECT_EQ(Group(target), Group(source));
    if (root) {
        EXPECT_EQ(Group(target), gid_t(4321));
    }
}

TEST_F(SecurityTest, AccessAndDefaultAclsTravel)
{
    if (!SetAcl(source, ACL_TYPE_ACCESS, "u::rwx,u:1234:r-x,g::r-x,m::r-x,o::---"))
        SKIP_WITHOUT_CAPABILITY("no ACLs on this file system");
    ASSERT_TRUE(SetAcl(source, ACL_TYPE_DEFAULT, "u::rwx,u:1234:rwx,g::r-x,m::rwx,o::---"));

    const Result<SecurityDescriptor> descriptor = GetSecurity(source);
    ASSERT_TRUE(descriptor);
    EXPECT_FALSE(descriptor->accessAcl.isEmpty());
    EXPECT_FALSE(descriptor->defaultAcl.isEmpty());

    ASSERT_TRUE(SetSecurity(target, *descriptor));
    EXPECT_EQ(AclText(target, ACL_TYPE_ACCESS), AclText(source, ACL_TYPE_ACCESS));
    EXPECT_EQ(AclText(target, ACL_TYPE_DEFAULT), AclText(source, ACL_TYPE_DEFAULT));
    // The named user entry must survive the copy; two equal but empty texts would not be enough.
    EXPECT_TRUE(AclText(target, ACL_TYPE_ACCESS).contains("u:1234:r-x"));
    // The mode is compared too, because a POSIX ACL with a mask entry also sets the group bits of
    // the mode.
    EXPECT_EQ(testfiles::Mode(target), testfiles::Mode(source));

    const Result<SecurityDescriptor> copied = GetSecurity(target);
    ASSERT_TRUE(copied);
    // Reading the target back must yield a descriptor equal to the one that was applied.
    EXPECT_EQ(*copied, *descriptor);
}

TEST_F(SecurityTest, DescriptorWithoutAclsRemovesTheTargetsAcls)
{
    // Here the roles flip: the target starts with ACLs and the source has none.
    if (!SetAcl(target, ACL_TYPE_ACCESS, "u::rwx,u:1234:r-x,g::r-x,m::r-x,o::---"))
        SKIP_WITHOUT_CAPABILITY("no ACLs on this file system");
    ASSERT_TRUE(SetAcl(target, ACL_TYPE_DEFAULT, "u::rwx,u:1234:rwx,g::r-x,m::rwx,o::---"));

    const Result<SecurityDescriptor> descriptor = GetSecurity(source);
    ASSERT_TRUE(descriptor);
    ASSERT_TRUE(SetSecurity(target, *descriptor));

    // Applying the source's ACL-free descriptor drops the named user entry and the whole default
    // ACL, and the target takes the source's 0755 mode.
    EXPECT_FALSE(AclText(target, ACL_TYPE_ACCESS).contains("1234"));
    EXPECT_TRUE(AclText(target, ACL_TYPE_DEFAULT).isEmpty());
    EXPECT_EQ(testfiles::Mode(target), 0755u);
}

TEST_F(SecurityTest, SetUserIdIsNeverAppliedAndSetGroupIdOnlyToDirectories)
{
    const QString sourceFile = dir.path() + QStringLiteral("/source-file");
    const QString targetFile = dir.path() + QStringLiteral("/target-file");
    // 06755 sets both set-user-ID and set-group-ID on a regular file.
    ASSERT_TRUE(testfiles::WriteFile(sourceFile, "x", 06755));
    ASSERT_TRUE(testfiles::WriteFile(targetFile, "y", 0600));
    const Result<SecurityDescriptor> descriptor = GetSecurity(sourceFile);
    ASSERT_TRUE(descriptor);
    EXPECT_EQ(descriptor->mode, 06755u);

    ASSERT_TRUE(SetSecurity(targetFile, *descriptor));
    // On a regular file both special bits are dropped, giving 0755. On the directory target only
    // set-group-ID is kept, giving 02755.
    EXPECT_EQ(testfiles::Mode(targetFile), 0755u);
    ASSERT_TRUE(SetSecurity(target, *descriptor));
    EXPECT_EQ(testfiles::Mode(target), 02755u);
}

TEST_F(SecurityTest, InvalidDescriptorIsRefused)
{
    // A default-constructed descriptor is refused with EINVAL, and the target's mode stays at
    // 0700.
    EXPECT_EQ(testfiles::ErrorOf(SetSecurity(target, SecurityDescriptor())), EINVAL);
    EXPECT_EQ(testfiles::Mode(target), 0700u);
}

TEST_F(SecurityTest, MissingPathsFail)
{
    const Result<SecurityDescriptor> missing = GetSecurity(dir.path() + QStringLiteral("/missing"));
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().Code, ENOENT);
    const Result<SecurityDescriptor> descriptor = GetSecurity(source);
    ASSERT_TRUE(descriptor);
    // A valid descriptor still fails with ENOENT when the target is missing.
    EXPECT_EQ(testfiles::ErrorOf(SetSecurity(dir.path() + QStringLiteral("/missing"), *descriptor)), ENOENT);
}

TEST_F(SecurityTest, InjectedFailures)
{
    testfiles::FaultGuard guard;
    // Each arm covers one call: GetSecurity fails once and then works again, and the refused
    // SetSecurity leaves the target's mode at 0700.
    fault::Arm(fault::Operation::GetSecurity, 1, EIO);
    const Result<SecurityDescriptor> refused = GetSecurity(source);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().Code, EIO);
    const Result<SecurityDescriptor> descriptor = GetSecurity(source);
    ASSERT_TRUE(descriptor);
    fault::Arm(fault::Operation::SetSecurity, 1, EPERM);
    EXPECT_EQ(testfiles::ErrorOf(SetSecurity(target, *descriptor)), EPERM);
    EXPECT_EQ(testfiles::Mode(target), 0700u);
}

} // namespace
