// SPDX-License-Identifier: GPL-3.0-or-later
// Who may write a folder: mode bits, group members (a primary group included) and ACL
// entries, judged against accounts and attributes of the test's own.
#include "storage/foldertrust.h"

#include <QTest>
#include <map>

namespace {
constexpr uid_t me = 1000, other = 1001;
constexpr gid_t myGroup = 1000, sharedGroup = 2000;

struct Entry {
    quint16 tag, permissions;
    quint32 id;
};

// Builds the ACL bytes the judge is handed: a fixed four-byte header, then each Entry's raw
// in-memory bytes in the order given, with no padding or sorting. Two 16-bit fields and one 32-bit
// field make each entry eight bytes.
QByteArray acl(std::initializer_list<Entry> entries)
{
    QByteArray bytes("\x02\0\0\0", 4);
    for (const Entry& e : entries)
        bytes.append(reinterpret_cast<const char*>(&e), sizeof e);
    return bytes;
}
// Tag values for the Entry list. In the rows below, permissions of 7 stand for "may write" and 5
// for "may only read", as the row names say.
constexpr quint16 userObj = 0x01, user = 0x02, groupObj = 0x04, group = 0x08, mask = 0x10, others = 0x20;
constexpr quint32 none = quint32(-1);
} // namespace

// QTest columns and QFETCH need std::vector<uid_t> registered as a metatype before it can be
// stored in a row.
Q_DECLARE_METATYPE(std::vector<uid_t>)

class TestFolderTrust final : public QObject {
    Q_OBJECT
private slots:
    void closedToOthers_data();
    void closedToOthers();
};

void TestFolderTrust::closedToOthers_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("gid");
    QTest::addColumn<QByteArray>("groupName");
    QTest::addColumn<QByteArray>("listed"); // the group's listed member, if any
    QTest::addColumn<std::vector<uid_t>>("primary"); // users whose primary group it is
    QTest::addColumn<QByteArray>("accessAcl");
    QTest::addColumn<bool>("closed");

    const std::vector<uid_t> mine{me};
    const std::vector<uid_t> shared{me, other};
    // Only the owner has write in 0700, so the folder is closed; 0777 opens it to everyone.
    QTest::newRow("0700") << 0700 << int(myGroup) << QByteArray("me") << QByteArray() << mine << QByteArray() << true;
    QTest::newRow("0777") << 0777 << int(myGroup) << QByteArray("me") << QByteArray() << mine << QByteArray() << false;
    QTest::newRow("0770, the user's own group") << 0770 << int(myGroup) << QByteArray("me") << QByteArray() << mine << QByteArray() << true;
    // With mode 0770, the group's write bit counts against the folder unless the group is the
    // user's alone. Here it is "staff", so the folder is open.
    QTest::newRow("0770, a group named otherwise") << 0770 << int(sharedGroup) << QByteArray("staff") << QByteArray() << mine << QByteArray() << false;
    QTest::newRow("0770, a group listing another member") << 0770 << int(myGroup) << QByteArray("me") << QByteArray("them") << mine << QByteArray() << false;
    // The group is named like the user but is also another account's primary group, so its write
    // bit opens the folder. In the next row 0750 has no group write, so the same sharing leaves it
    // closed.
    QTest::newRow("0770, another user's primary group too") << 0770 << int(myGroup) << QByteArray("me") << QByteArray() << shared << QByteArray() << false;
    QTest::newRow("0750, another user's primary group too") << 0750 << int(myGroup) << QByteArray("me") << QByteArray() << shared << QByteArray() << true;

    // Every ACL row uses 0770 on the user's own group, so only the ACL entries decide the result.
    const auto withAcl = [&](const char* name, const QByteArray& a, bool closed) {
        QTest::newRow(name) << 0770 << int(myGroup) << QByteArray("me") << QByteArray() << mine << a << closed;
    };
    withAcl("ACL: another user may write", acl({{userObj, 7, none}, {user, 7, other}, {groupObj, 0, none}, {mask, 7, none}, {others, 0, none}}), false);
    // The mask limits the named user's 7 to 5, which takes write away, so the folder stays closed.
    withAcl("ACL: another user may write, but the mask forbids it", acl({{userObj, 7, none}, {user, 7, other}, {groupObj, 0, none}, {mask, 5, none}, {others, 0, none}}), true);
    withAcl("ACL: another user may only read", acl({{userObj, 7, none}, {user, 5, other}, {groupObj, 0, none}, {mask, 7, none}, {others, 0, none}}), true);
    withAcl("ACL: the user named", acl({{userObj, 7, none}, {user, 7, me}, {groupObj, 0, none}, {mask, 7, none}, {others, 0, none}}), true);
    withAcl("ACL: a shared group may write", acl({{userObj, 7, none}, {groupObj, 0, none}, {group, 7, sharedGroup}, {mask, 7, none}, {others, 0, none}}), false);
    withAcl("ACL: the user's own group may write", acl({{userObj, 7, none}, {groupObj, 0, none}, {group, 7, myGroup}, {mask, 7, none}, {others, 0, none}}), true);
    // The header is followed by two bytes, fewer than one whole Entry. A list that cannot be read
    // whole is expected to leave the folder open.
    withAcl("ACL that cannot be read whole", QByteArray("\x02\0\0\0\x01\0", 6), false);
}

void TestFolderTrust::closedToOthers()
{
    QFETCH(int, mode);
    QFETCH(int, gid);
    QFETCH(QByteArray, groupName);
    QFETCH(QByteArray, listed);
    QFETCH(std::vector<uid_t>, primary);
    QFETCH(QByteArray, accessAcl);
    QFETCH(bool, closed);

    const std::map<uid_t, QByteArray> users{{me, "me"}, {other, "them"}};
    // The lookups the judge calls, in this order: user name by uid, group name by gid, the group's
    // listed members, the users whose primary group it is, and the ACL bytes for a path. Only the
    // row's gid gets the row's group name; any other gid is "staff".
    const foldertrust::Accounts accounts{
        [&](uid_t uid) { return users.count(uid) ? users.at(uid) : QByteArray(); },
        [&](gid_t g) { return g == gid_t(gid) ? groupName : QByteArray("staff"); },
        [&](gid_t) { return listed.isEmpty() ? std::vector<QByteArray>{} : std::vector<QByteArray>{listed}; },
        [&](gid_t g) { return g == gid_t(gid) ? primary : std::vector<uid_t>{}; },
        [&](const QByteArray&) { return accessAcl; },
    };
    // A directory with the row's mode, owned by the test user and in the row's group.
    struct stat st {};
    st.st_mode = S_IFDIR | mode_t(mode);
    st.st_uid = me;
    st.st_gid = gid_t(gid);
    QCOMPARE(foldertrust::Judge(me, accounts).closedToOthers("/folder", st), closed);
}

QTEST_GUILESS_MAIN(TestFolderTrust)
#include "tst_foldertrust.moc"
