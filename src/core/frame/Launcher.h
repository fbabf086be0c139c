#pragma once

#include <QString>

#include <functional>
#include <map>

namespace qb {

// The table from procedure name to the function that opens it with its mode. The program fills
// it at start-up; a menu item whose procedure is not in it stays disabled. Tests give the frame
// a table of their own.
class Launcher {
public:
    using Start = std::function<void(int mode)>;

    void add(const QString& procedure, Start start) { m_starts[procedure] = std::move(start); }
    bool has(const QString& procedure) const { return m_starts.count(procedure) > 0; }
    // Opens the procedure; false when it is not in the table.
    bool start(const QString& procedure, int mode) const
    {
        const auto it = m_starts.find(procedure);
        if (it == m_starts.end())
            return false;
        it->second(mode);
        return true;
    }

private:
    std::map<QString, Start> m_starts;
};

} // namespace qb
