/*
 * Copies the text, replacing each '[' and the first ']' after it with the name, or with the word
 * between them when there is no name; e.g. "a [b] c" with no name gives "a b c".
 */
#include "game/base/save/NamedText.h"

std::string NameInText(std::string_view text, const char* name)
{
    const bool named = name && *name;
    std::string out;
    out.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        const size_t open = text.find('[', at);
        const size_t close = open == std::string_view::npos ? open : text.find(']', open);
        if (close == std::string_view::npos) {
            out.append(text.substr(at));
            break;
        }
        out.append(text.substr(at, open - at));
        if (named)
            out.append(name);
        else
            out.append(text.substr(open + 1, close - open - 1));
        at = close + 1;
    }
    return out;
}
