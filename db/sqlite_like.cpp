#include "db/sqlite_like.h"

#include <QByteArray>

#include <cstring>
#include <vector>

namespace db {
namespace sqlite_like_detail {

// One element of a compiled pattern: any run of characters ('%'), exactly
// one character ('_'), or one literal character (its UTF-8 bytes).
struct Token {
    enum Kind { Any, One, Literal } kind;
    QByteArray bytes;
};

struct Pattern {
    QByteArray source;
    QByteArray escape;
    std::vector<Token> tokens;
    bool endsInEscape = false;
};

int utf8Length(unsigned char lead) {
    if (lead < 0x80)
        return 1;
    if ((lead & 0xE0) == 0xC0)
        return 2;
    if ((lead & 0xF0) == 0xE0)
        return 3;
    if ((lead & 0xF8) == 0xF0)
        return 4;
    return 1;
}

// The next character of `s` at `i` (its bytes).
QByteArray charAt(const QByteArray &s, int i) {
    const int n = qMin(utf8Length(static_cast<unsigned char>(s.at(i))), static_cast<int>(s.size()) - i);
    return s.mid(i, n);
}

Pattern *compile(const QByteArray &source, const QByteArray &escape) {
    auto *p = new Pattern;
    p->source = source;
    p->escape = escape;
    int i = 0;
    const int n = static_cast<int>(source.size());
    while (i < n) {
        const QByteArray ch = charAt(source, i);
        i += static_cast<int>(ch.size());
        if (!escape.isEmpty() && ch == escape) {
            if (i >= n) {
                p->endsInEscape = true;
                break;
            }
            const QByteArray next = charAt(source, i);
            i += static_cast<int>(next.size());
            p->tokens.push_back({Token::Literal, next});
        } else if (ch == "%") {
            if (p->tokens.empty() || p->tokens.back().kind != Token::Any)
                p->tokens.push_back({Token::Any, QByteArray()});
        } else if (ch == "_") {
            p->tokens.push_back({Token::One, QByteArray()});
        } else {
            p->tokens.push_back({Token::Literal, ch});
        }
    }
    return p;
}

void freePattern(void *p) { delete static_cast<Pattern *>(p); }

// Greedy match with one back-tracking point per '%'.
bool matches(const std::vector<Token> &tokens, const char *text, int length) {
    size_t t = 0;
    int i = 0;
    size_t starToken = SIZE_MAX;
    int starText = 0;
    while (true) {
        if (t < tokens.size()) {
            const Token &tok = tokens[t];
            if (tok.kind == Token::Any) {
                // A '%' that ends the pattern takes whatever is left.
                if (t + 1 == tokens.size())
                    return true;
                starToken = t++;
                starText = i;
                continue;
            }
            if (i < length) {
                const int step = tok.kind == Token::One ? qMin(utf8Length(static_cast<unsigned char>(text[i])), length - i)
                                                        : static_cast<int>(tok.bytes.size());
                if (tok.kind == Token::One ||
                    (i + step <= length && std::memcmp(text + i, tok.bytes.constData(), step) == 0)) {
                    ++t;
                    i += step;
                    continue;
                }
            }
        } else if (i == length) {
            return true;
        }
        if (starToken == SIZE_MAX || starText >= length)
            return false;
        // Let the last '%' take one more character and try again.
        starText += qMin(utf8Length(static_cast<unsigned char>(text[starText])), length - starText);
        i = starText;
        t = starToken + 1;
    }
}

void like(sqlite3_context *ctx, int argc, sqlite3_value **argv) {
    // like(pattern, text[, escape]) as "text LIKE pattern [ESCAPE escape]".
    for (int k = 0; k < argc; ++k)
        if (sqlite3_value_type(argv[k]) == SQLITE_NULL) {
            sqlite3_result_null(ctx);
            return;
        }
    // Views of the arguments: nothing is copied for a row whose pattern is
    // the one compiled already.
    QByteArrayView escape("\\");
    if (argc == 3) {
        escape = QByteArrayView(reinterpret_cast<const char *>(sqlite3_value_text(argv[2])), sqlite3_value_bytes(argv[2]));
        if (!escape.isEmpty() &&
            qMin(utf8Length(static_cast<unsigned char>(escape.front())), int(escape.size())) != escape.size()) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
    }
    const QByteArrayView source(reinterpret_cast<const char *>(sqlite3_value_text(argv[0])), sqlite3_value_bytes(argv[0]));
    // The compiled pattern is kept with the statement while the pattern
    // stays the same (as it does for every row of one search).
    auto *pattern = static_cast<Pattern *>(sqlite3_get_auxdata(ctx, 0));
    Pattern *fresh = nullptr;
    if (!pattern || QByteArrayView(pattern->source) != source || QByteArrayView(pattern->escape) != escape)
        pattern = fresh = compile(source.toByteArray(), escape.toByteArray());
    if (pattern->endsInEscape) {
        sqlite3_result_error(ctx, "LIKE pattern must not end with escape character", -1);
    } else {
        const char *text = reinterpret_cast<const char *>(sqlite3_value_text(argv[1]));
        sqlite3_result_int(ctx, matches(pattern->tokens, text, sqlite3_value_bytes(argv[1])) ? 1 : 0);
    }
    // Last: SQLite may free it at once.
    if (fresh)
        sqlite3_set_auxdata(ctx, 0, fresh, &freePattern);
}

} // namespace sqlite_like_detail

int registerSqliteLike(sqlite3 *handle) {
    using namespace sqlite_like_detail;
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    int rc = sqlite3_create_function_v2(handle, "like", 2, flags, nullptr, &like, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function_v2(handle, "like", 3, flags, nullptr, &like, nullptr, nullptr, nullptr);
    return rc;
}

} // namespace db
