#pragma once

// A file of owners and one of their items, whose count each owner keeps: the smallest pair of
// files that a commit across two files is tested on.
#include "platform/store/Catalogue.h"
#include "platform/store/Layout.h"

#include <QDir>

#include <functional>
#include <optional>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace qb::test {

struct Owner {
    std::int32_t ID = 0;
    std::int32_t ITEMS = 0; // the number of items, moved in each item's commit

    static const Layout<Owner>& layout()
    {
        static const Layout<Owner> l = [] {
            Layout<Owner> d("Owner", QStringLiteral("OWN"));
            d.longInt("ID", &Owner::ID).longInt("ITEMS", &Owner::ITEMS);
            d.key(0, "KeyId", {"ID"}, Primary | Unique | AutoNumber);
            return d;
        }();
        return l;
    }
};

struct Item {
    std::int32_t ID = 0;
    QString NAME;

    static const Layout<Item>& layout()
    {
        static const Layout<Item> l = [] {
            Layout<Item> d("Item", QStringLiteral("ITM"));
            d.longInt("ID", &Item::ID).text("NAME", &Item::NAME, 10);
            d.key(0, "KeyId", {"ID"}, Primary | Unique | AutoNumber)
                .key(1, "KeyName", {"NAME"}, Unique);
            return d;
        }();
        return l;
    }
};

// The owner and item files, "OWNER.TPS" and "ITEM.TPS" in `folder`.
inline void addOwnerItems(Catalogue& catalogue, const QString& folder)
{
    catalogue.addFile(FileSpec{QStringLiteral("Owner"), &Owner::layout().info(),
                               [folder](const NameVariables&) {
                                   return QDir(folder).filePath(QStringLiteral("OWNER.TPS"));
                               },
                               true, false});
    catalogue.addFile(FileSpec{QStringLiteral("Item"), &Item::layout().info(),
                               [folder](const NameVariables&) {
                                   return QDir(folder).filePath(QStringLiteral("ITEM.TPS"));
                               },
                               true, false});
}

// Users of the data directory in the tests that change user: two operators of one group.
constexpr gid_t kGroup = 50000;
constexpr uid_t kFirstUser = 50001;
constexpr uid_t kSecondUser = 50002;

// Becomes `uid` of the operators' group, with `mask` as umask. False when not allowed (not root).
inline bool becomeUser(uid_t uid, mode_t mask = 022)
{
    const gid_t groups[] = {kGroup};
    umask(mask);
    return setgroups(1, groups) == 0 && setgid(kGroup) == 0 && setuid(uid) == 0;
}

// Runs `body` in a child process as `uid` and returns what it answered, or nothing when the
// child failed or died.
template <class R> std::optional<R> asUser(uid_t uid, mode_t mask, const std::function<R()>& body)
{
    int fds[2];
    if (pipe(fds) != 0)
        return std::nullopt;
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        if (!becomeUser(uid, mask))
            _exit(2);
        const R r = body();
        _exit(write(fds[1], &r, sizeof r) == static_cast<ssize_t>(sizeof r) ? 0 : 3);
    }
    close(fds[1]);
    R r{};
    const bool got = read(fds[0], &r, sizeof r) == static_cast<ssize_t>(sizeof r);
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!got || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return r;
}

} // namespace qb::test
