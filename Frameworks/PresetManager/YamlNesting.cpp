/*
 * Goes through a text line by line and keeps the largest sum of three parts: open indentation
 * levels, indicators so far on the line, and open flow brackets. The indent stack and the flow
 * depth carry over from line to line, while the indicator count starts afresh on each. The scan
 * ends as soon as the sum passes the limit.
 */
#include "Frameworks/PresetManager/YamlNesting.h"

#include <algorithm>
#include <vector>

namespace YamlNesting {

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool endsIndicator(const std::string& text, size_t next)
{
    // The end of the text counts as white space, so a "-" as the very last character is still an
    // indicator.
    return next >= text.size() || isBlank(text[next]) || text[next] == '\n' || text[next] == '\r';
}

} // namespace

size_t estimateDepth(const std::string& text, size_t limit)
{
    std::vector<size_t> indents;
    size_t flowDepth = 0;
    size_t deepest = 0;
    size_t position = 0;
    while (position < text.size()) {
        size_t lineEnd = text.find('\n', position);
        if (lineEnd == std::string::npos)
            lineEnd = text.size();

        size_t column = position;
        while (column < lineEnd && text[column] == ' ')
            ++column;
        const bool blankOrComment = column >= lineEnd || text[column] == '#' || text[column] == '\r';
        // Indentation only nests block collections, outside flow brackets.
        if (!blankOrComment && flowDepth == 0) {
            const size_t indent = column - position;
            // With indents 0, 2, 4 open, a line at 2 leaves 0, 2 and pushes nothing.
            while (!indents.empty() && indents.back() > indent)
                indents.pop_back();
            if (indents.empty() || indents.back() < indent)
                indents.push_back(indent);
        }

        size_t indicators = 0;
        bool atScalarStart = true;
        for (size_t at = column; at < lineEnd; ++at) {
            const char c = text[at];
            if (isBlank(c) || c == '\r')
                continue;
            // In a#b the # is plain text.
            if (c == '#' && (at == position || isBlank(text[at - 1])))
                break;
            if (atScalarStart && (c == '\'' || c == '"')) {
                // To the closing quote ('' and \" do not close), at most to the line's end.
                for (++at; at < lineEnd; ++at) {
                    if (c == '"' && text[at] == '\\') {
                        ++at;
                    } else if (text[at] == c) {
                        if (c == '\'' && at + 1 < lineEnd && text[at + 1] == '\'')
                            ++at;
                        else
                            break;
                    }
                }
                atScalarStart = false;
                continue;
            }
            if (c == '[' || c == '{') {
                ++flowDepth;
                atScalarStart = true;
            } else if (c == ']' || c == '}') {
                // An unmatched closing bracket must not wrap the unsigned depth.
                flowDepth = flowDepth > 0 ? flowDepth - 1 : 0;
                atScalarStart = false;
            } else if (c == ',') {
                atScalarStart = true;
            } else if ((c == '-' || c == '?' || c == ':') && endsIndicator(text, at + 1)) {
                ++indicators;
                atScalarStart = true;
            } else {
                atScalarStart = false;
            }
            // "- - [a" gives one indent, two indicators and one bracket: 4.
            deepest = std::max(deepest, indents.size() + indicators + flowDepth);
            if (deepest > limit)
                return limit + 1;
        }
        // A quoted text skips the check inside the loop, so a line holding nothing else is
        // measured here.
        deepest = std::max(deepest, indents.size() + indicators + flowDepth);
        if (deepest > limit)
            return limit + 1;
        position = lineEnd + 1;
    }
    return deepest;
}

} // namespace YamlNesting
