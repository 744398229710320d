/*
 * Hands each line to every sink in a list, with separate lists for the log and for notices, and
 * turns raw bytes into text that stays on one line. A log line with no sink is dropped, while a
 * notice with no sink goes to stderr. The lists share ownership of their sinks, so a sink lives at
 * least as long as it is listed.
 */
#include "platform/core/Log.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>

namespace mm {

bool CaptureSink::contains(std::string_view text) const {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

namespace {
void escapeOne(std::string& out, unsigned char c, std::string_view special) {
    static const char* hex = "0123456789abcdef";
    switch (c) {
        case '\n': out += "\\n"; return;
        case '\t': out += "\\t"; return;
        case '\r': out += "\\r"; return;
        case '\\': out += "\\\\"; return;
        default: break;
    }
    // Other control bytes become two hex digits: 0x1b gives 1 and 11, written \x1b. Bytes from
    // 0x80 up pass unchanged, which keeps UTF-8 whole.
    if (c < 0x20 || c == 0x7f) {
        out += "\\x";
        out += hex[c >> 4];
        out += hex[c & 15];
        return;
    }
    if (special.find(char(c)) != std::string_view::npos) out += '\\';
    out += char(c);
}
}  // namespace

std::string escaped(std::string_view text, std::string_view special) {
    std::string out;
    for (unsigned char c : text) escapeOne(out, c, special);
    return out;
}

// The opening quote is in out from the start, hence <= in the loop: with limit 3, abcdef gives
// "abc...". An escape begun within the limit is written in full and may run past it.
std::string quoted(std::string_view text, std::size_t limit) {
    std::string out = "\"";
    std::size_t i = 0;
    // The limit counts what is written, escapes included; a cut never falls inside an escape or a UTF-8 sequence.
    for (; i < text.size() && out.size() <= limit; ++i) escapeOne(out, static_cast<unsigned char>(text[i]), "\"");
    // Finishes a character the limit has split. Three is the most continuation bytes a UTF-8
    // character has, so a long run of them in broken text can't defeat the limit.
    for (int k = 0; k < 3 && i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80; ++k)
        out += text[i++];
    if (i < text.size()) out += "...";
    return out + "\"";
}

namespace {
std::vector<std::shared_ptr<LogSink>>& sinks() {
    // Built at the first call, so a sink can be added even while other globals are being
    // initialised.
    static std::vector<std::shared_ptr<LogSink>> s;
    return s;
}

class StdoutSink : public LogSink {
public:
    void write(std::string_view line) override {
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    }
};

class FileSink : public LogSink {
public:
    // Takes over the open file and closes it when the last owner of the sink lets go.
    explicit FileSink(std::FILE* f) : file_(f) {}
    ~FileSink() override { std::fclose(file_); }
    void write(std::string_view line) override {
        // The flush after each line brings out errors that buffering would hide, such as a full
        // disk.
        if (std::fwrite(line.data(), 1, line.size(), file_) != line.size() || std::fputc('\n', file_) == EOF ||
            std::fflush(file_) != 0) {
            if (why_.empty()) why_ = std::strerror(errno);
        }
    }
    bool failed() const override { return !why_.empty(); }
    std::string failure() const override { return why_; }

private:
    std::FILE* file_;
    std::string why_;  // the system's reason for the first line lost
};
}  // namespace

namespace Log {
void write(std::string_view line) {
    // Copy: a sink may add or remove sinks while writing.
    auto current = sinks();
    // The copy also shares ownership, so a sink removed by an earlier one still gets this line and
    // isn't destroyed during the loop.
    for (auto& s : current) s->write(line);
}
void addSink(std::shared_ptr<LogSink> sink) { sinks().push_back(std::move(sink)); }
void removeSink(const std::shared_ptr<LogSink>& sink) {
    auto& s = sinks();
    s.erase(std::remove(s.begin(), s.end(), sink), s.end());
}
void clearSinks() { sinks().clear(); }
std::shared_ptr<LogSink> stdoutSink() { return std::make_shared<StdoutSink>(); }
std::shared_ptr<LogSink> fileSink(const std::string& path, std::string& why) {
    std::FILE* f = std::fopen(path.c_str(), "w");
    if (!f) {
        why = std::strerror(errno);
        return nullptr;
    }
    return std::make_shared<FileSink>(f);
}
}  // namespace Log

namespace {
std::vector<std::shared_ptr<LogSink>>& noticeSinks() {
    static std::vector<std::shared_ptr<LogSink>> s;
    return s;
}
}  // namespace

namespace Notice {
void write(std::string_view line) {
    auto current = noticeSinks();
    if (current.empty()) {
        // A string_view needn't end in a null, so the length is passed along.
        std::fprintf(stderr, "minimart: %.*s\n", int(line.size()), line.data());
        return;
    }
    for (auto& s : current) s->write(line);
}
void addSink(std::shared_ptr<LogSink> sink) { noticeSinks().push_back(std::move(sink)); }
void removeSink(const std::shared_ptr<LogSink>& sink) {
    auto& s = noticeSinks();
    s.erase(std::remove(s.begin(), s.end(), sink), s.end());
}
}  // namespace Notice

}  // namespace mm
