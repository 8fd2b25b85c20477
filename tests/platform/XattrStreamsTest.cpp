#include "platform/UserXattrs.h"

#include "TestFiles.h"
#include "support/Capability.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <acl/libacl.h>
#include <fcntl.h>
#include <sys/acl.h>
#include <unistd.h>

using namespace platform;

namespace {

// The attribute listings the stream viewer builds on: user attributes and ACL attributes are
// told apart, and a value is read whole.
TEST(XattrStreams, UserAndAclAttributesAreListedApartAndReadWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("f"));
    ASSERT_TRUE(testfiles::WriteFile(path, "x"));
    const QByteArray big(2000, '\x7f'); // beyond the first buffer of the read
    if (!testfiles::SetXattr(path, "user.big", big))
        SKIP_WITHOUT_CAPABILITY("the temporary file system keeps no user extended attributes");
    acl_t acl = acl_from_text("u::rw-,u:4242:r--,g::r--,m::r--,o::---");
    const bool withAcl = acl_set_file(testfiles::Bytes(path).constData(), ACL_TYPE_ACCESS, acl) == 0;
    acl_free(acl);

    const int fd = ::open(testfiles::Bytes(path).constData(), O_RDONLY);
    ASSERT_GE(fd, 0);
    const Result<QList<QByteArray>> userNames = ListUserXattrs(fd);
    ASSERT_TRUE(userNames);
    EXPECT_EQ(*userNames, QList<QByteArray>{"user.big"});
    const Result<QByteArray> value = ReadXattr(fd, "user.big");
    ASSERT_TRUE(value);
    EXPECT_EQ(*value, big);
    const Result<QList<QByteArray>> aclNames = ListAclXattrs(fd);
    ASSERT_TRUE(aclNames);
    EXPECT_EQ(*aclNames, withAcl ? QList<QByteArray>{"system.posix_acl_access"} : QList<QByteArray>{});
    EXPECT_FALSE(ReadXattr(fd, "user.missing"));
    ::close(fd);
}

} // namespace
