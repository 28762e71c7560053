/*
 * Parses in two passes over the same string. `FindElementEnds` goes from the back and notes, for
 * each position, where an element whose content goes on there would end. `Parse` then goes from
 * the front and uses that table to tell complete tags from stray text without searching ahead.
 * Both read tags through `ReadHead`, which stores the name and attributes only for `Parse`. Open
 * elements form a chain of indices into `mAtoms`, which `AtomList` follows outwards. The results
 * are views, so the markup must outlive them.
 */
#include "ui/toolkit/rich_text/mini_html_parser.h"

#include <algorithm>

namespace vyr {
namespace {

// Digits and hyphens are not part of a name, so `<h1>` does not form a tag and stays text.
bool IsNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

}  // namespace

const std::vector<MiniHtmlParser::Data>& MiniHtmlParser::Parse(std::string_view txt) {
    mTxt = txt;
    mAtoms.clear();
    m_data_list.clear();
    FindElementEnds();

    size_t open = kNone, run = 0;
    const auto end_run = [&](size_t end) {
        // Empty runs are left out, because an empty `data` stands for a self-closing tag.
        if (end > run) m_data_list.push_back({mTxt.substr(run, end - run), open});
    };
    // For `a<b>c</b>d` this gives `a` without a tag, `c` within `b`, and `d` without a tag.
    for (size_t position = 0; (position = mTxt.find('<', position)) != kNone;) {
        if (open != kNone && IsClosingTag(position)) {
            end_run(position);
            open = mAtoms[open].outer;
            // The entry is not `kNone` here, since an element is opened only if its closing tag
            // was found complete.
            run = position = mElementEnds[position];
        } else if (TagEnd(position) != kNone) {
            end_run(position);
            const size_t atom = mAtoms.size();
            mAtoms.emplace_back().outer = open;
            const Head head = ReadHead(position, &mAtoms.back());
            if (head.self_closing) {
                m_data_list.push_back({{}, atom});
            } else {
                open = atom;
            }
            run = position = head.end;
        } else {
            ++position;
        }
    }
    end_run(mTxt.size());
    return m_data_list;
}

MiniHtmlParser::AtomSpan MiniHtmlParser::AtomList(const Data& segment) {
    m_atom_stack.clear();
    for (size_t atom = segment.atom; atom != kNone; atom = mAtoms[atom].outer) m_atom_stack.push_back(&mAtoms[atom]);
    std::ranges::reverse(m_atom_stack);
    return m_atom_stack;
}

// Whether a tag is complete depends only on what follows it, so one pass from the back settles every tag once.
void MiniHtmlParser::FindElementEnds() {
    // The extra entry stands for the end of the markup, where whatever is still open is never
    // closed.
    mElementEnds.assign(mTxt.size() + 1, kNone);
    for (size_t position = mTxt.size(); position-- > 0;) {
        if (mTxt[position] != '<') {
            mElementEnds[position] = mElementEnds[position + 1];
        } else if (IsClosingTag(position)) {
            mElementEnds[position] = ClosingTagEnd(position);
        } else {
            const size_t tag_end = TagEnd(position);
            // A complete element is stepped over as a whole; a `<` that starts none counts as
            // text. In `<b>x</b>` the entries at `x` and at the closing tag are both 8.
            mElementEnds[position] = mElementEnds[tag_end != kNone ? tag_end : position + 1];
        }
    }
}

// Needs the table to be filled behind `start`, which the walk from the back ensures.
size_t MiniHtmlParser::TagEnd(size_t start) const {
    const Head head = ReadHead(start, nullptr);
    return head.end == kNone || head.self_closing ? head.end : mElementEnds[head.end];
}

MiniHtmlParser::Head MiniHtmlParser::ReadHead(size_t start, Atom* atom) const {
    size_t position = start + 1;
    const std::string_view name = Str(position);
    if (name.empty()) return {};
    if (atom) atom->atom_name = name;
    while (true) {
        position = SkipBlanks(position);
        if (BeginWith(position, ">")) return {position + 1, false};
        if (BeginWith(position, "/>")) return {position + 2, true};

        const std::string_view key = Str(position);
        position = SkipBlanks(position);
        if (key.empty() || !BeginWith(position, "=")) return {};
        const size_t opening = SkipBlanks(position + 1), closing = FindClosingQuote(opening);
        if (closing == kNone) return {};
        if (atom) atom->attr_list.push_back({key, mTxt.substr(opening + 1, closing - opening - 1)});
        position = closing + 1;
    }
}

size_t MiniHtmlParser::ClosingTagEnd(size_t start) const {
    size_t position = start + 2;
    // The name is read but not compared, so `</>` closes an element too.
    Str(position);
    position = SkipBlanks(position);
    return BeginWith(position, ">") ? position + 1 : kNone;
}

size_t MiniHtmlParser::FindClosingQuote(size_t opening) const {
    if (!BeginWith(opening, "\"") && !BeginWith(opening, "'")) return kNone;
    size_t position = opening;
    do {
        position = mTxt.find(mTxt[opening], position + 1);
    } while (position != kNone && mTxt[position - 1] == '\\');
    return position;
}

bool MiniHtmlParser::IsClosingTag(size_t position) const {
    return BeginWith(position, "</") && (position == 0 || mTxt[position - 1] != '\\');
}

std::string_view MiniHtmlParser::Str(size_t& position) const {
    const size_t start = position;
    while (position < mTxt.size() && IsNameCharacter(mTxt[position])) ++position;
    return mTxt.substr(start, position - start);
}

size_t MiniHtmlParser::SkipBlanks(size_t position) const {
    // Capped at the length, because `substr` in `BeginWith` throws for a position beyond it.
    return std::min(mTxt.find_first_not_of(" \t", position), mTxt.size());
}

}  // namespace vyr
