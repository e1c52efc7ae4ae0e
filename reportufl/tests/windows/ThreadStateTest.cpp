// Each thread keeps its own string and error text; a thread that was running before the library
// loaded has none, and the functions that need one refuse it.
#include "ExpectedStrings.h"
#include "ServerFixture.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace hesperline_test {
namespace {

// Lets a group of threads pass only together, round after round.
class Barrier {
public:
    // count_ is how many threads must call Wait before any of them passes.
    explicit Barrier(int count) : count_(count) {}
    void Wait() {
        std::unique_lock<std::mutex> lock(mutex_);
        // Each waiter remembers its round and waits for round_ to move on. A spurious wakeup
        // cannot release it, and a thread already waiting in the next round cannot confuse those
        // still leaving this one.
        const int round = round_;
        if (++waiting_ == count_) {
            // The last arrival resets the count for the next round and releases all the others.
            waiting_ = 0;
            ++round_;
            changed_.notify_all();
            return;
        }
        changed_.wait(lock, [&] { return round_ != round; });
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    const int count_;
    int waiting_ = 0;
    int round_ = 0;
};

struct ThreadCase {
    std::string data;
    long sizeID;
    std::wstring expected;
    long badSizeID; // fails with message
    std::wstring message;
};

std::vector<ThreadCase> ThreadCases(int threads) {
    std::vector<ThreadCase> cases;
    for (int i = 0; i < threads; ++i) {
        ThreadCase c;
        // For thread 2 this is "thread 2" followed by 40 'C's, so every thread's data differs in
        // length and letters.
        c.data = "thread " + std::to_string(i) + std::string(20 * i, static_cast<char>('A' + i));
        c.sizeID = i % 2 == 0 ? 30 : 31;
        c.expected = ExpectedString(c.data, c.sizeID);
        // 30 | 7 << 8 is 1822. Even threads use 0x8000 and odd threads 1822, each paired with the
        // message in c.message.
        c.badSizeID = i % 2 == 0 ? 0x8000 : 30 | 7 << 8;
        c.message = i % 2 == 0 ? L"size parameter is too small." : L"invalid parameter.";
        cases.push_back(c);
    }
    return cases;
}

// Encodes, fails and reads back on its own thread, meeting the other threads between the steps
// so that their calls interleave; returns what went wrong.
std::string RunThread(const Server& server, const ThreadCase& c, Barrier& barrier) {
    constexpr int kRounds = 10;
    Ref<IGlyphwell4CR> object;
    if (server.NewObject(object) != S_OK) {
        return "no object";
    }
    Bstr errorText;
    object->get_UFErrorText(&errorText.b);
    // A thread that has not called anything yet must read an empty error text.
    if (errorText.text() != L"") {
        return "a fresh thread's error text is not empty";
    }
    Bstr text(std::wstring(c.data.begin(), c.data.end()));
    // Forty units longer than the good data, and all digits.
    Bstr tooLong(std::wstring(c.data.size() + 40, L'7'));
    for (int round = 0; round < kRounds; ++round) {
        long chunks = 0;
        if (object->DataMatrixEncodeSet(text.b, c.sizeID, &chunks) != S_OK) {
            return "the encode failed";
        }
        // Every thread has encoded its good string before any thread runs its bad encode.
        barrier.Wait();
        // The failed encode must set this thread's error text, and the later read shows it left
        // the string from the good encode in place.
        if (object->DataMatrixEncodeSet(tooLong.b, c.badSizeID, &chunks) != E_FAIL) {
            return "the bad encode did not fail";
        }
        // All threads have encoded and failed before any thread reads back. Any sharing of string
        // or error text would then show up as another thread's values.
        barrier.Wait();
        if (JoinedChunks(object.p, chunks) != c.expected) {
            return "the thread read another string";
        }
        Bstr read;
        object->get_UFErrorText(&read.b);
        if (read.text() != c.message) {
            return "the thread read another error text";
        }
        // Keeps this round's reads apart from the next round's encodes.
        barrier.Wait();
    }
    return {};
}

TEST(ThreadState, EightThreadsEachReadTheirOwnStringAndErrorText) {
    constexpr int kThreads = 8;
    const Server server;
    ASSERT_NE(server.module, nullptr);
    const std::vector<ThreadCase> cases = ThreadCases(kThreads);
    Barrier barrier(kThreads);
    // Each thread writes only its own slot, and the slots are read only after every join.
    std::vector<std::string> problems(kThreads);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i) {
        threads.emplace_back([&, i] { problems[i] = RunThread(server, cases[i], barrier); });
    }
    for (std::thread& t : threads) {
        t.join();
    }
    for (int i = 0; i < kThreads; ++i) {
        EXPECT_EQ(problems[i], "") << "thread " << i;
    }
}

TEST(ThreadState, AThreadStartedBeforeTheLoadHasNoState) {
    // Each earlier Server frees the library when destroyed, so here it is unloaded unless
    // something else still holds it.
    ASSERT_EQ(GetModuleHandleW(L"Hesperline.dll"), nullptr) << "loaded before the test";
    std::mutex mutex;
    std::condition_variable changed;
    bool running = false; // the thread's own start-up, with its attach calls, is over
    const Server* server = nullptr;
    struct Answers {
        HRESULT set = S_OK, setRas = S_OK, get = S_OK, errorGet = S_OK, errorPut = S_OK;
        // Seeded with E_FAIL, unlike the others, so that their expected S_OK can only come from
        // the calls.
        HRESULT nullPut = E_FAIL, prefix = E_FAIL;
        bool chunkIsNull = false;
    } answers;

    // This thread is running before LoadLibraryW, so the library receives no thread-attach
    // notification for it.
    std::thread early([&] {
        std::unique_lock<std::mutex> lock(mutex);
        running = true;
        changed.notify_all();
        // The thread waits under the lock until the main thread has loaded the library and
        // published its pointer.
        changed.wait(lock, [&] { return server != nullptr; });
        Ref<IGlyphwell4CR> object;
        if (server->NewObject(object) != S_OK) {
            return;
        }
        Bstr text(L"123456");
        long chunks = 0;
        answers.set = object->DataMatrixEncodeSet(text.b, 0, &chunks);
        answers.setRas = object->DataMatrixEncodeSet_RAS(text.b, 0, &chunks);
        // Seeded non-null so that the failed get is seen to write null into it.
        Bstr chunk(L"left by the caller");
        answers.get = object->DataMatrixEncodeGet(0, &chunk.b);
        answers.chunkIsNull = chunk.b == nullptr;
        Bstr errorText;
        answers.errorGet = object->get_UFErrorText(&errorText.b);
        answers.errorPut = object->put_UFErrorText(text.b);
        answers.nullPut = object->put_UFErrorText(nullptr);
        VARIANT_BOOL prefix = VARIANT_TRUE;
        answers.prefix = object->get_UFPrefixFunctions(&prefix);
    });

    {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [&] { return running; });
    }
    const Server library;
    ASSERT_NE(library.module, nullptr);
    {
        std::lock_guard<std::mutex> lock(mutex);
        server = &library;
    }
    changed.notify_all();
    early.join();

    EXPECT_EQ(answers.set, E_FAIL);
    EXPECT_EQ(answers.setRas, E_FAIL);
    EXPECT_EQ(answers.get, E_FAIL);
    EXPECT_TRUE(answers.chunkIsNull);
    EXPECT_EQ(answers.errorGet, E_FAIL);
    EXPECT_EQ(answers.errorPut, E_FAIL);
    // Without thread state, clearing the error text with null and reading the prefix flag still
    // succeed; every other call fails.
    EXPECT_EQ(answers.nullPut, S_OK);
    EXPECT_EQ(answers.prefix, S_OK);

    // The loading thread has its state.
    Ref<IGlyphwell4CR> object;
    ASSERT_EQ(library.NewObject(object), S_OK);
    Bstr text(L"123456");
    long chunks = 0;
    // The thread that loaded the library has state, so the same encode succeeds here.
    EXPECT_EQ(object->DataMatrixEncodeSet(text.b, 0, &chunks), S_OK);
}

} // namespace
} // namespace hesperline_test
