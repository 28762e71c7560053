#pragma once

#include <span>
#include <string_view>
#include <vector>

namespace vyr {

/// Cuts markup into runs of text, each with the tags around it. It knows no tag by name.
///
/// Tags are `<name key="value">content</name>` and `<name key='value'/>`. A closing tag ends the innermost element,
/// whatever name it gives. A backslash before "</" or before a value's closing quote makes them text, and stays.
/// Whatever does not form a complete tag is text. Time and memory are linear in the markup's length.
class MiniHtmlParser {
public:
    struct Attr {
        std::string_view key;
        std::string_view value;
    };
    struct Atom {
        std::string_view atom_name;
        std::vector<Attr> attr_list;
        /// The tag around this one, for `AtomList`.
        size_t outer = kNone;
    };
    struct Data {
        /// Empty for a self-closing tag.
        std::string_view data;
        /// The innermost tag, for `AtomList`.
        size_t atom = kNone;
    };
    using AtomSpan = std::span<const Atom* const>;

    /// The segments in the order of the markup. They point into `txt`, and are good until the next parse.
    const std::vector<Data>& Parse(std::string_view txt);
    /// The tags around a segment, outermost first. Good until the next call.
    AtomSpan AtomList(const Data& segment);

private:
    static constexpr size_t kNone = std::string_view::npos;

    /// An opening or self-closing tag.
    struct Head {
        /// Just behind it; `kNone` when there is no such tag.
        size_t end = kNone;
        bool self_closing = false;
    };

    void FindElementEnds();
    /// Reads the tag at `start`, into `atom` unless that is null.
    Head ReadHead(size_t start, Atom* atom) const;
    /// The position behind the complete tag at `start`, with its content and closing tag, or `kNone`.
    size_t TagEnd(size_t start) const;
    size_t ClosingTagEnd(size_t start) const;
    /// The position of the quote that closes the one at `opening`, or `kNone`.
    size_t FindClosingQuote(size_t opening) const;
    bool IsClosingTag(size_t position) const;
    bool BeginWith(size_t position, std::string_view text) const { return mTxt.substr(position).starts_with(text); }
    /// Takes the name at `position`, which may be empty.
    std::string_view Str(size_t& position) const;
    size_t SkipBlanks(size_t position) const;

    std::string_view mTxt;
    /// For each position: where an element ends whose content goes on there, or `kNone` if it is never closed.
    std::vector<size_t> mElementEnds;
    std::vector<Atom> mAtoms;
    std::vector<const Atom*> m_atom_stack;
    std::vector<Data> m_data_list;
};

}  // namespace vyr
