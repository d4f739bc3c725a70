// Every example in README.md, the public header and conval(3) is built and
// run, and shows what it says it shows.
//
// A code example is a block that calls one of the operations. Its lines that are whole
// comments are the terminal's transcript: a line holding "] ? " is a prompt
// followed by the reply typed at it, any other line is output ended by a
// line feed. A block with "// does not compile" must be refused by the
// compiler. The README's display tables (value, conversion text, shown) are
// run row by row, and its shell sessions ("$ command" and what follows).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Binary mode keeps the bytes as they are, carriage returns included. A file that cannot be opened
// gives an empty text, which the callers notice because they then count too few examples.
std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The stream is a temporary, destroyed at the end of the statement, so the file is flushed and
// closed before a command reads it.
void write_file(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// compare stops at the end of s, so a line shorter than the prefix is unequal and needs no length
// check.
bool starts_with(const std::string& s, const std::string& prefix) {
    return s.compare(0, prefix.size(), prefix) == 0;
}

// Takes off spaces only; tabs and carriage returns stay. A text of nothing but spaces gives an
// empty one.
std::string trimmed(const std::string& s) {
    const std::size_t first = s.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

std::string without_cr(std::string s) {
    std::string out;
    for (char c : s) {
        if (c != '\r') out += c;
    }
    return out;
}

// Blocks of lines that start with indent (or are empty, or equal to the
// indent's own comment mark), with the indent taken off.
std::vector<std::vector<std::string>> indented_blocks(const std::string& text, const std::string& indent,
                                                      const std::string& empty) {
    std::vector<std::vector<std::string>> blocks;
    std::vector<std::string> block;
    // Ends the current block, first dropping the empty lines that merely separated it from the
    // text after it. No block is stored empty, so callers may read block[0].
    auto close = [&] {
        while (!block.empty() && block.back().empty()) block.pop_back();
        if (!block.empty()) blocks.push_back(block);
        block.clear();
    };
    for (const std::string& line : lines_of(text)) {
        if (starts_with(line, indent)) {
            block.push_back(line.substr(indent.size()));
        } else if (line == empty && !block.empty()) {
            // An empty line is kept for now, since the example may go on after it: two indented
            // lines with an empty one between them form one block of three lines. Examples with
            // only empty lines between them therefore count as one.
            block.emplace_back();
        } else {
            close();
        }
    }
    // A block that runs to the end of the text has no following line to close it.
    close();
    return blocks;
}

// The blocks between .EX and .EE of a manual page, with roff's escapes
// for the backslash and the minus undone.
std::vector<std::vector<std::string>> man_examples(const std::string& text) {
    std::vector<std::vector<std::string>> blocks;
    // Points into blocks, whose elements may move when it grows; it stays valid because each .EX
    // sets it anew and nothing is added between.
    std::vector<std::string>* block = nullptr;
    for (std::string line : lines_of(text)) {
        if (line == ".EX") {
            block = &blocks.emplace_back();
        } else if (line == ".EE") {
            block = nullptr;
        } else if (block != nullptr) {
            for (std::size_t at; (at = line.find("\\e")) != std::string::npos;) line.replace(at, 2, "\\");
            for (std::size_t at; (at = line.find("\\-")) != std::string::npos;) line.replace(at, 2, "-");
            block->push_back(line);
        }
    }
    return blocks;
}

// Picks the examples to build by plain search for a call's name and parenthesis, so shell sessions
// and other indented text are passed over. An example that uses only a call absent from this list
// is not counted.
bool calls_conval(const std::vector<std::string>& block) {
    for (const std::string& line : block) {
        for (const char* call : {"conval::vin(",
                                 "conval::ask(",
                                 "conval::vpr(",
                                 "conval::cf(",
                                 "conval::ndec(",
                                 "conval::to_text("}) {
            if (line.find(call) != std::string::npos) return true;
        }
    }
    return false;
}

// The text of a line that is a whole comment, or false.
bool comment_text(const std::string& line, std::string& text) {
    // Code followed by a comment is not a whole comment and gives false, with text left untouched.
    const std::string t = trimmed(line);
    if (starts_with(t, "//")) {
        text = trimmed(t.substr(2));
        return true;
    }
    if (starts_with(t, "/*") && t.size() >= 4 && t.compare(t.size() - 2, 2, "*/") == 0) {
        text = trimmed(t.substr(2, t.size() - 4));
        return true;
    }
    return false;
}

// What the example reads on standard input, and all that it must write in return.
struct transcript {
    std::string input;
    std::string output;
};

// Adds one transcript line: a prompt and its reply, or a line of output.
void add_line(transcript& t, const std::string& line, bool replies) {
    // Searched for without the space that follows it, because trimming has removed that space
    // where the reply is empty; the output gets it back.
    const std::size_t prompt_end = line.find("] ?");
    if (replies && prompt_end != std::string::npos) {
        // No line feed follows the prompt: the input comes from a file, so the typed reply is not
        // echoed and the next output continues on the same line. "Count [0] ? 5" adds "Count [0] ?
        // " to the output and "5" with a line feed to the input.
        t.output += line.substr(0, prompt_end) + "] ? ";
        const std::size_t reply = prompt_end + 3;
        t.input += (reply < line.size() ? trimmed(line.substr(reply)) : "") + "\n";
    } else {
        t.output += line + "\n";
    }
}

// status is what std::system returns, whose encoding depends on the platform, so the tests compare
// it only with 0.
struct outcome {
    int status = -1;
    std::string output;
};

// Runs a shell command with input as its standard input and returns its standard output and error
// together. The name picks the files that hold them, so a repeated name overwrites the earlier
// ones.
outcome run(const std::string& command, const std::string& input, const std::string& name) {
    const std::string dir = DOC_EXAMPLES_DIR;
    write_file(dir + "/" + name + ".in", input);
    const std::string out = dir + "/" + name + ".out";
    // The parentheses make the redirections apply to the whole command: without them, a pipeline's
    // first program would not get the input file, nor would its errors be captured.
    const std::string line = "(" + command + ") < '" + dir + "/" + name + ".in' > '" + out + "' 2>&1";
    outcome result;
    result.status = std::system(line.c_str());
    result.output = read_file(out);
    return result;
}

outcome compile(const std::string& source, const std::string& name) {
    const std::string dir = DOC_EXAMPLES_DIR;
    write_file(dir + "/" + name + ".cpp", source);
    // Warnings count as errors, so an example that merely warns fails too. The library follows the
    // source because a linker may take from an archive only what is already needed. The ".compile"
    // suffix keeps the compiler's messages apart from the program's output.
    return run(std::string(DOC_CXX) + " " + DOC_CXX_FLAGS +
                   " -std=c++20 -Wall -Wextra -Wpedantic -Werror -I" + DOC_INCLUDE_DIR + " '" + dir + "/" +
                   name + ".cpp' " + DOC_LIBRARY + " -o '" + dir + "/" + name + "'",
               "",
               name + ".compile");
}

// Sorts the block's lines into includes, which must stand outside main, transcript and body, then
// builds the program and compares its run with the transcript.
void check_code_example(const std::vector<std::string>& block, const std::string& name) {
    std::string includes = "#include <conval/conval.h>\n";
    std::string body;
    transcript expected;
    bool refused = false;
    for (const std::string& line : block) {
        std::string text;
        if (starts_with(trimmed(line), "#include")) {
            includes += line + "\n";
        } else if (comment_text(line, text)) {
            add_line(expected, text, true);
        } else {
            body += "    " + line + "\n";
            // Only a line of code can carry this mark; as a whole comment it would have been taken
            // for output above.
            refused = refused || line.find("// does not compile") != std::string::npos;
        }
    }
    const outcome built = compile(includes + "int main() {\n" + body + "}\n", name);
    if (refused) {
        EXPECT_NE(built.status, 0) << "compiled, but the example says it does not:\n" << body;
        // The message must hold this part of the library's own diagnostic, so that a misspelt
        // example, which also fails to compile, does not pass as refused.
        EXPECT_NE(built.output.find("the_text_names_"), std::string::npos) << built.output;
        return;
    }
    // A failure leaves only this function, so the remaining examples are still checked.
    ASSERT_EQ(built.status, 0) << body << built.output;
    const outcome ran = run(std::string(DOC_EXAMPLES_DIR) + "/" + name, expected.input, name);
    EXPECT_EQ(ran.status, 0);
    EXPECT_EQ(ran.output, expected.output) << body;
}

void check_code_examples(const std::vector<std::vector<std::string>>& blocks, const std::string& doc,
                         int expected) {
    // Counts the examples that call the library; the count also numbers them, so the trace "readme
    // example 1" belongs to the files named readme_1.
    int checked = 0;
    for (const auto& block : blocks) {
        if (!calls_conval(block)) continue;
        SCOPED_TRACE(doc + " example " + std::to_string(checked + 1));
        check_code_example(block, doc + "_" + std::to_string(++checked));
    }
    // A change of layout that hides the examples from this test must not
    // pass for a success.
    EXPECT_EQ(checked, expected) << "examples found in " << doc;
}

TEST(doc_examples, ReadmeCodeExamplesRun) {
    check_code_examples(indented_blocks(read_file(DOC_SOURCE_DIR "/README.md"), "    ", ""), "readme", 5);
}

TEST(doc_examples, HeaderCodeExamplesRun) {
    // Examples stand three spaces after the comment mark, so ordinary comment text, one space
    // after it, ends a block.
    check_code_examples(
        indented_blocks(read_file(DOC_SOURCE_DIR "/conval/include/conval/conval.h"), "//   ", "//"),
        "header",
        2);
}

TEST(doc_examples, ManualCodeExamplesRun) {
    check_code_examples(man_examples(read_file(DOC_SOURCE_DIR "/man/conval.3")), "manual", 3);
}

std::vector<std::string> cells_of(const std::string& row) {
    std::vector<std::string> cells;
    // The leading bar is skipped, as it would give an empty first cell. The closing bar gives
    // none, since nothing follows it: "| a | b | c |" has three cells.
    std::istringstream in(row.substr(1));
    for (std::string cell; std::getline(in, cell, '|');) cells.push_back(trimmed(cell));
    return cells;
}

std::string first_code_span(const std::string& cell) {
    const std::size_t open = cell.find('`');
    const std::size_t close = cell.find('`', open + 1);
    // Gives an empty text where a backquote is missing; anything after the first span is ignored.
    return open == std::string::npos || close == std::string::npos ? ""
                                                                   : cell.substr(open + 1, close - open - 1);
}

// The declaration of a table's value, "double 2.0/3" or "char A", as the
// library's type.
std::string declaration(const std::string& value) {
    const struct {
        const char* words;
        const char* type;
    } types[] = {{"unsigned short ", "std::uint16_t"},
                 {"unsigned long ", "std::uint32_t"},
                 {"short ", "std::int16_t"},
                 {"long ", "std::int32_t"},
                 {"int ", "std::int16_t"},
                 {"float ", "float"},
                 {"double ", "double"},
                 {"char ", "char"}};
    for (const auto& t : types) {
        if (!starts_with(value, t.words)) continue;
        const std::string literal = value.substr(std::string(t.words).size());
        // A char is written bare in the table and gets its quotes here, so "char A" becomes char v
        // = 'A'; other values may be expressions, which the cast encloses.
        if (std::string(t.type) == "char") return "char v = '" + literal + "';";
        return std::string(t.type) + " v = static_cast<" + t.type + ">(" + literal + ");";
    }
    // An unknown type gives an empty text, which the caller reports as a failure.
    return "";
}

TEST(doc_examples, ReadmeDisplayTablesShowWhatTheySay) {
    // All rows go into one program, which saves a compilation for each; the outputs are compared
    // as a whole, in the order of the rows.
    std::string body;
    std::string expected;
    bool in_table = false;
    int rows = 0;
    for (const std::string& line : lines_of(read_file(DOC_SOURCE_DIR "/README.md"))) {
        if (line == "| value | conversion text | shown |") {
            in_table = true;
            continue;
        }
        if (!starts_with(line, "|")) in_table = false;
        if (!in_table || starts_with(line, "|---")) continue;
        const std::vector<std::string> cells = cells_of(line);
        ASSERT_EQ(cells.size(), 3u) << line;
        const std::string declared = declaration(cells[0]);
        ASSERT_NE(declared, "") << line;
        // Braces let every row declare its own v, and puts ends the row's line. The conversion
        // text is pasted into a string literal, so a backslash escape in the table is read by the
        // compiler.
        body += "    { " + declared + " conval::vpr(\"\", &v, \"" + first_code_span(cells[1]) +
                "\"); std::puts(\"\"); }\n";
        expected += first_code_span(cells[2]) + "\n";
        ++rows;
    }
    // Guards against a changed table heading, which would leave no rows and let two empty outputs
    // agree.
    EXPECT_GE(rows, 15);
    const outcome built = compile(
        "#include <conval/conval.h>\n#include <cstdint>\n#include <cstdio>\nint main() {\n" + body + "}\n",
        "readme_tables");
    ASSERT_EQ(built.status, 0) << built.output;
    EXPECT_EQ(run(std::string(DOC_EXAMPLES_DIR) + "/readme_tables", "", "readme_tables").output, expected);
}

TEST(doc_examples, ReadmeSessionsShowWhatTheySay) {
    int sessions = 0;
    for (const auto& block : indented_blocks(read_file(DOC_SOURCE_DIR "/README.md"), "    ", "")) {
        if (!starts_with(block[0], "$ ")) continue;
        std::string command = block[0].substr(2);
        // In a pipeline the replies come from the command itself, so a line with a prompt is
        // output throughout and nothing is put in the input.
        const bool piped = command.find('|') != std::string::npos;
        const std::string program = "build/calc/boilertemp";
        const std::size_t at = command.find(program);
        ASSERT_NE(at, std::string::npos) << command;
        // The README's path of the program gives way to that of the one built for this test; the
        // rest of the command runs as written.
        command.replace(at, program.size(), BOILERTEMP_PATH);
        transcript expected;
        for (std::size_t i = 1; i < block.size(); ++i) add_line(expected, block[i], !piped);
        SCOPED_TRACE(block[0]);
        const outcome ran = run(command, expected.input, "session_" + std::to_string(++sessions));
        EXPECT_EQ(ran.status, 0);
        // The README cannot show carriage returns, so they are taken out of the output before
        // comparing.
        EXPECT_EQ(without_cr(ran.output), expected.output);
    }
    EXPECT_EQ(sessions, 6);
}

}  // namespace
