// Streams in memory for the stream calls: one that collects what is
// written to it, and one that reads a given text.
#ifndef MEMORY_STREAM_H
#define MEMORY_STREAM_H

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

// A stream whose writes are collected in memory.
class memory_stream {
public:
    memory_stream() : file_(open_memstream(&buffer_, &size_)) {}
    ~memory_stream() {
        if (file_ != nullptr) std::fclose(file_);
        std::free(buffer_);
    }
    memory_stream(const memory_stream&) = delete;
    memory_stream& operator=(const memory_stream&) = delete;

    std::FILE* get() const { return file_; }
    std::string text() {
        std::fflush(file_);
        return {buffer_, size_};
    }

private:
    char* buffer_ = nullptr;
    std::size_t size_ = 0;
    std::FILE* file_;
};

// A stream that reads exactly the text, then the end of input.
class text_stream {
public:
    explicit text_stream(std::string_view text)
        : text_(text), file_(fmemopen(text_.empty() ? nullptr : text_.data(), text_.size(), "r")) {}
    ~text_stream() {
        if (file_ != nullptr) std::fclose(file_);
    }
    text_stream(const text_stream&) = delete;
    text_stream& operator=(const text_stream&) = delete;

    std::FILE* get() const { return file_; }

private:
    std::string text_;
    std::FILE* file_;
};

#endif
