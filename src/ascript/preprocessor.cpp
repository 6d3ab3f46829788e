/*
 * Turns a main source file into one flat token stream in which each included file's tokens stand
 * where its #include directive was. preprocess builds the file table and runs a Preprocessor.
 * lexFile lexes one file and hands each directive to include, which asks the resolver for the
 * text, finds or appends the file's index in the shared table, and lexes it one level deeper.
 * Every level shares out_ and stopped_, so once any level pushes an Error token all levels return,
 * and run only appends the main file's End.
 */
#include "ascript/preprocessor.h"

#include "ascript/lexer.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace ascript {

namespace {

// Deep enough for real include trees, small enough that a file including itself stops quickly.
constexpr int kMaxIncludeDepth = 16;

class Preprocessor {
public:
    Preprocessor(const IncludeResolver& resolver, TokenStream& out) : resolver_(resolver), out_(out) {}

    // Lexing starts at depth 0 so only the main file's End is kept, and pushing it after
    // everything, an Error token included, makes the stream always end with End.
    void run(int fileIndex, std::string_view text) {
        lexFile(fileIndex, text, 0);
        out_.tokens.push_back(end_);
    }

private:
    void lexFile(int fileIndex, std::string_view text, int depth) {
        std::vector<Token> tokens = Lexer(text, fileIndex, out_.files[fileIndex]).tokenize();
        bool afterInclude = false;
        for (Token& token : tokens) {
            if (token.kind == TokenKind::End) {
                if (depth == 0) end_ = std::move(token);
                return;
            }
            if (token.kind == TokenKind::Include) {
                if (!include(fileIndex, token, depth)) return;
                afterInclude = true;
                continue;
            }
            if (afterInclude) {
                afterInclude = false;
                // A directive is a line of its own; tolerate a semicolon written after it.
                if (token.kind == TokenKind::Semicolon && !token.newlineBefore) continue;
                // The first token after a directive counts as starting a line, so semicolon
                // insertion cannot join it to the last token of the included file.
                token.newlineBefore = true;
            }
            bool error = token.kind == TokenKind::Error;
            out_.tokens.push_back(std::move(token));
            if (error) {
                stopped_ = true;
                return;
            }
        }
    }

    // Splices in an included file; false when nothing after it matters any more (an error was met).
    bool include(int fileIndex, const Token& directive, int depth) {
        const std::string& including = out_.files[fileIndex];
        // The main file is depth 0, so a chain of includes may nest 15 files deep. A file
        // including itself fails at the 16th level.
        if (depth + 1 >= kMaxIncludeDepth) return fail(directive, "#include nested too deeply");
        std::optional<IncludedSource> source;
        if (resolver_) source = resolver_(including, directive.text);
        if (!source) return fail(directive, "cannot open include file '" + directive.text + "'");
        // Indexes are shared by name, so a file included twice gets one table entry, and both
        // copies' tokens point at it.
        int index = fileIndexOf(source->name);
        std::size_t first = out_.tokens.size();
        lexFile(index, source->text, depth + 1);
        // The spliced text starts a new line even when the directive's line had tokens before it;
        // an empty included file adds nothing to mark.
        if (out_.tokens.size() > first) out_.tokens[first].newlineBefore = true;
        return !stopped_;
    }

    bool fail(const Token& directive, const std::string& message) {
        Token error = directive;
        error.kind = TokenKind::Error;
        error.text = message;
        out_.tokens.push_back(std::move(error));
        stopped_ = true;
        return false;
    }

    int fileIndexOf(const std::string& name) {
        auto found = std::find(out_.files.begin(), out_.files.end(), name);
        if (found != out_.files.end()) return static_cast<int>(found - out_.files.begin());
        out_.files.push_back(name);
        return static_cast<int>(out_.files.size() - 1);
    }

    const IncludeResolver& resolver_;
    TokenStream& out_;
    Token end_;  // the main file's End token, appended last
    bool stopped_ = false;
};

}  // namespace

IncludeResolver fileIncludeResolver() {
    return [](const std::string& includingFile, const std::string& name) -> std::optional<IncludedSource> {
        std::string portable = name;
        std::replace(portable.begin(), portable.end(), '\\', '/');
        std::filesystem::path path =
            (std::filesystem::path(includingFile).parent_path() / portable).lexically_normal();
        std::error_code error;
        if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
        std::ifstream in(path, std::ios::binary);
        if (!in) return std::nullopt;
        IncludedSource source;
        source.name = path.generic_string();
        source.text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return source;
    };
}

TokenStream preprocess(const std::string& fileName, std::string_view text, const IncludeResolver& resolver) {
    return preprocess({}, fileName, text, resolver);
}

TokenStream preprocess(std::vector<std::string> files, const std::string& fileName, std::string_view text,
                       const IncludeResolver& resolver) {
    TokenStream stream;
    stream.files = std::move(files);
    stream.files.push_back(fileName);
    Preprocessor(resolver, stream).run(static_cast<int>(stream.files.size() - 1), text);
    return stream;
}

}  // namespace ascript
