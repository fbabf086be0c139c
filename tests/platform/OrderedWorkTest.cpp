// Pieces run on worker threads come back in the order given, whatever order they finish in.
#include "platform/job/OrderedWork.h"
#include "platform/job/HeldSink.h"
#include "platform/store/Dictionary.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <set>
#include <stdexcept>

namespace qb {
namespace {

struct Context {
    // Set while the object is constructed, so it names the thread that ran the factory.
    std::thread::id madeOn = std::this_thread::get_id();
    int pieces = 0;
};

struct Done {
    int index;
    std::thread::id ranOn;
    std::thread::id contextMadeOn;
};

TEST(OrderedWork, ResultsComeBackInOrderWithOneContextPerWorkerThreadMadeThere)
{
    // Atomic because the factory runs on the worker threads, possibly on several at once.
    std::atomic<int> contexts{0};
    OrderedWork<Context, Done> work(4, [&] {
        ++contexts;
        return std::make_unique<Context>();
    });
    std::vector<Done> done;
    std::set<std::thread::id> threads;
    for (int i = 0; i < 200; ++i) {
        // The early pieces take longest, so that later ones finish first.
        work.give([i](Context& c) {
            // Piece 0 sleeps 4000 microseconds and piece 199 only 20.
            std::this_thread::sleep_for(std::chrono::microseconds((200 - i) * 20));
            ++c.pieces;
            return Done{i, std::this_thread::get_id(), c.madeOn};
        });
        // Taking whenever more than eight are pending mixes giving with taking, so order is also
        // checked while work is still arriving. The loop further down drains the rest.
        while (work.pending() > 8)
            done.push_back(work.take());
    }
    while (work.pending() > 0)
        done.push_back(work.take());
    ASSERT_EQ(done.size(), 200u);
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(done[i].index, i);
        EXPECT_EQ(done[i].ranOn, done[i].contextMadeOn);
        EXPECT_NE(done[i].ranOn, std::this_thread::get_id());
        threads.insert(done[i].ranOn);
    }
    EXPECT_LE(contexts.load(), 4);
    // Equal counts mean one context for each thread that ran a piece, not one for each piece.
    EXPECT_EQ(static_cast<int>(threads.size()), contexts.load());
}

TEST(OrderedWork, AFailedPieceThrowsAtItsTurnAndPiecesLeftAreDroppedAtTheEnd)
{
    // Declared outside the block because the pieces add to it by reference until work is
    // destroyed.
    std::atomic<int> ran{0};
    {
        OrderedWork<Context, int> work(2, [] { return std::make_unique<Context>(); });
        work.give([](Context&) -> int { throw std::runtime_error("piece 0"); });
        work.give([&](Context&) { return ++ran; });
        // What a piece throws on a worker comes out of take() on this thread. The failure uses up
        // only its own turn, so the next take() still returns the second piece's count.
        EXPECT_THROW(work.take(), std::runtime_error);
        EXPECT_GE(work.take(), 1);
        for (int i = 0; i < 1000; ++i)
            work.give([&](Context&) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return ++ran;
            });
    } // neither waits for the thousand nor leaves a thread running
    // Two threads would need about half a second for a thousand pieces of a millisecond each.
    // Leaving the block right after giving them must therefore drop those not yet started.
    EXPECT_LT(ran.load(), 1000);
}

TEST(HeldSink, KeepsTheMessagesOfAPieceToShowThemLaterInOrder)
{
    HeldSink held;
    OwnMessage own;
    own.title = QStringLiteral("Own");
    MessageArgs args;
    args.file = QStringLiteral("Recipient");
    EXPECT_EQ(held.report(Msg::RetrieveError, args), Answer::Ok);
    held.show(own);
    struct Shown : SilentSink {
        QStringList seen;
        Answer report(int id, const MessageArgs& a) override
        {
            // The id and the file are joined, so a message with id 1 about Recipient is seen as
            // 1Recipient.
            seen << QString::number(id) + a.file;
            return Answer::Ok;
        }
        Answer show(const OwnMessage& m) override
        {
            seen << m.title;
            return Answer::Ok;
        }
    } shown;
    HeldSink::showOn(shown, held.take());
    EXPECT_EQ(shown.seen, (QStringList{QStringLiteral("1Recipient"), QStringLiteral("Own")}));
    // The earlier take() emptied the sink, so the same messages can't be shown twice.
    EXPECT_TRUE(held.take().empty());
}

} // namespace
} // namespace qb
