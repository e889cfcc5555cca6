// The guard behind ExpectErrorLog.h: one capture of the engine log's error and
// critical lines for the whole program, emptied as each test starts; when the
// test ends (still counted as the test's own result), every line that no
// declaration covered is a failure naming the line.
#include "support/ExpectErrorLog.h"

#include <gtest/gtest.h>

#include <mutex>
#include <vector>

#include "engine/core/Log.h"

namespace testing_support {

namespace {

class ErrorLogGuard : public testing::EmptyTestEventListener {
public:
    static ErrorLogGuard& Get() {
        static ErrorLogGuard* guard = new ErrorLogGuard;  // owned by gtest's listener list
        return *guard;
    }

    std::vector<engine::LogCapture::Line> Lines() const { return Capture().Lines(); }

    // Marks the lines from `from` on that hold `fragment` as expected; how many.
    size_t Allow(size_t from, const std::string& fragment) {
        const auto lines = Lines();
        std::lock_guard<std::mutex> lock(_mutex);
        if (_allowed.size() < lines.size()) _allowed.resize(lines.size(), false);
        size_t n = 0;
        for (size_t i = from; i < lines.size(); ++i)
            if (lines[i].text.find(fragment) != std::string::npos) {
                _allowed[i] = true;
                ++n;
            }
        return n;
    }

    void OnTestStart(const testing::TestInfo&) override {
        Capture().Clear();
        std::lock_guard<std::mutex> lock(_mutex);
        _allowed.clear();
    }

    void OnTestEnd(const testing::TestInfo&) override {
        const auto lines = Lines();
        std::lock_guard<std::mutex> lock(_mutex);
        for (size_t i = 0; i < lines.size(); ++i)
            if (i >= _allowed.size() || !_allowed[i])
                ADD_FAILURE() << "an error was logged that the test does not expect (declare it with "
                                 "testing_support::ExpectErrorLog): \""
                              << lines[i].text << '"';
    }

private:
    ErrorLogGuard() { Capture(); }

    // Never destroyed: gtest deletes its listeners at exit, after the engine
    // log itself is gone, so the capture must not detach from it then.
    static engine::LogCapture& Capture() {
        static engine::LogCapture* capture = new engine::LogCapture(engine::LogLevel::Error);
        return *capture;
    }

    std::mutex _mutex;
    std::vector<bool> _allowed;
};

const bool kGuardInstalled = [] {
    testing::UnitTest::GetInstance()->listeners().Append(&ErrorLogGuard::Get());
    return true;
}();

}  // namespace

ExpectErrorLog::ExpectErrorLog(std::string fragment, bool expected)
    : _fragment(std::move(fragment)), _expected(expected), _from(ErrorLogGuard::Get().Lines().size()) {}

ExpectErrorLog::~ExpectErrorLog() {
    if (_expected && ErrorLogGuard::Get().Allow(_from, _fragment) == 0)
        ADD_FAILURE() << "expected an error log line holding \"" << _fragment << "\"; none came";
}

size_t ExpectErrorLog::Count() const {
    size_t n = 0;
    if (!_expected) return n;
    const auto lines = ErrorLogGuard::Get().Lines();
    for (size_t i = _from; i < lines.size(); ++i)
        if (lines[i].text.find(_fragment) != std::string::npos) ++n;
    return n;
}

}  // namespace testing_support
