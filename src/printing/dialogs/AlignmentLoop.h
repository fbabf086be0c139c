#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace qb {

class IniFile;
class MessageSink;

// The alignment offsets of a job's section, in thousandths of an inch.
struct AlignmentOffsets {
    int x = 0; // to the right
    int y = 0; // downwards
    bool operator==(const AlignmentOffsets&) const = default;
};

// The loop a job on government forms or labels runs before its real print: it asks for a
// correction, adds it to the offsets within their limits, prints test pages on request, and on
// "print the data" saves the offsets and hands them to the job.
class AlignmentLoop {
public:
    static constexpr int XMin = -250;
    static constexpr int XMax = 1000;
    static constexpr int YMin = -198;
    static constexpr int YMax = 1000;

    enum class Step { TestPage, Print, Cancel };

    explicit AlignmentLoop(QString section) : m_section(std::move(section)) {}

    // The saved offsets, clamped to their limits.
    void load(const IniFile& ini);
    AlignmentOffsets offsets() const { return m_offsets; }
    // One reply of the alignment dialog: "Cancel", or the mode digit and two change codes.
    // A reply of neither kind counts as Cancel.
    Step apply(const QString& reply);
    // LaserXpos and LaserYpos in one write; a failure is reported.
    bool save(IniFile& ini, MessageSink& sink) const;

    // The whole loop: the offsets to print with, saved; nullopt when cancelled or not saved.
    std::optional<AlignmentOffsets> run(IniFile& ini, const std::function<QString()>& ask,
                                        const std::function<void(AlignmentOffsets)>& testPage,
                                        MessageSink& sink);

private:
    QString m_section;
    AlignmentOffsets m_offsets;
};

} // namespace qb
