// Lines of kelvad-calc's standard input.
#pragma once

#include <cstddef>
#include <istream>
#include <string>

namespace kelvad {

// Lines of standard input, read in large blocks (a batch of a million lines spends less time
// in the stream than line by line). A line ends at LF; the last line may lack it. A line
// longer than kMaxLine is not kept: the reader skips to its end and says it was too long, so
// that one endless line costs no more memory than a long one. A UTF-8 byte order mark opening
// the input (as editors on Windows write it) is not part of the first line.
class LineReader {
public:
    static constexpr std::size_t kMaxLine = 1 << 20;

    explicit LineReader(std::istream& in) : in_(in) {}
    bool Next(std::string& line, bool& tooLong) {
        if (!started_) {
            started_ = true;
            while (buffer_.size() < 3 && Append()) {
            }
            if (buffer_.compare(0, 3, "\xEF\xBB\xBF") == 0) pos_ = 3;
        }
        line.clear();
        tooLong = false;
        while (true) {
            const std::size_t nl = buffer_.find('\n', pos_);
            const std::size_t end = nl == std::string::npos ? buffer_.size() : nl;
            if (!tooLong) {
                if (line.size() + (end - pos_) > kMaxLine) {
                    tooLong = true;
                    line.clear();
                } else {
                    line.append(buffer_, pos_, end - pos_);
                }
            }
            if (nl != std::string::npos) {
                pos_ = nl + 1;
                return true;
            }
            buffer_.clear();
            pos_ = 0;
            if (!Append()) return !line.empty() || tooLong;
        }
    }

private:
    // Reads the next block after what the buffer holds; false at the end of the input.
    bool Append() {
        const std::size_t held = buffer_.size();
        buffer_.resize(held + kBlock);
        const std::streamsize got = in_.rdbuf() ? in_.rdbuf()->sgetn(buffer_.data() + held, kBlock) : 0;
        buffer_.resize(held + (got > 0 ? static_cast<std::size_t>(got) : 0));
        return got > 0;
    }

    static constexpr std::streamsize kBlock = 1 << 16;
    std::istream& in_;
    std::string buffer_;
    std::size_t pos_ = 0;
    bool started_ = false;  // the byte order mark was looked for
};

}  // namespace kelvad
