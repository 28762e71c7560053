#include "platform/base/json.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "platform/base/error.h"

namespace vyr {
namespace {

constexpr size_t kMaxDepth = 512;
/// Of the text where a parse failed, which a message quotes.
constexpr size_t kMaxExcerpt = 40;

/// Builds the tree from the parser's events. The library's own builder searches all of an object's members for each
/// new one, which takes seconds on a long version list.
class TreeBuilder final : public Json::json_sax_t {
public:
    explicit TreeBuilder(Json& root) : mSlot(&root) {}

    bool null() override { return Put(nullptr); }
    bool boolean(bool value) override { return Put(value); }
    bool number_integer(number_integer_t value) override { return Put(value); }
    bool number_unsigned(number_unsigned_t value) override { return Put(value); }
    bool number_float(number_float_t value, const string_t&) override { return Put(value); }
    bool string(string_t& value) override { return Put(std::move(value)); }
    bool binary(binary_t& value) override { return Put(std::move(value)); }
    bool start_array(size_t) override { return Open(Json::array()); }
    bool start_object(size_t) override { return Open(Json::object()); }
    bool end_array() override { return Close(); }
    bool end_object() override { return Close(); }

    /// Of two members with one name, the later value takes the earlier place.
    bool key(string_t& name) override {
        constexpr size_t kShortObject = 16;
        auto& [object, places] = mOpen.back();
        auto& members = object->get_ref<Json::object_t&>();
        if (members.size() < kShortObject) {
            mSlot = &members[name];
            return true;
        }
        while (places.size() < members.size()) places.emplace(members.data()[places.size()].first, places.size());
        const auto [place, is_new] = places.try_emplace(name, members.size());
        if (is_new) members.emplace_back(std::move(name), nullptr);
        mSlot = &members.data()[place->second].second;
        return true;
    }

    bool parse_error(size_t, const std::string&, const Json::exception& failure) override {
        std::string message = failure.what();
        message.erase(0, message.find(' ') + 1);  // Without the library's own code.
        // The library quotes all that it read of the last token, which may be a whole line of base64.
        constexpr std::string_view kQuote = "last read: '";
        if (const size_t quote = message.find(kQuote); quote != std::string::npos) {
            const size_t from = quote + kQuote.size();
            const size_t end = std::min(message.find("'; ", from), message.size() - message.ends_with('\''));
            if (end > from + kMaxExcerpt) message.replace(from, end - from - kMaxExcerpt, "...");
        }
        throw Error("Malformed JSON: {0}", message);
    }

private:
    struct Container {
        Json* value;
        std::unordered_map<std::string, size_t> places;  ///< Of the members of a long object.
    };

    bool Put(Json value) {
        if (!mOpen.empty() && mOpen.back().value->is_array()) mSlot = &mOpen.back().value->emplace_back();
        *mSlot = std::move(value);
        return true;
    }

    bool Open(Json empty) {
        // The parser takes any depth, but copying or writing the value would overflow the stack.
        if (mOpen.size() == kMaxDepth) throw Error("Malformed JSON: nested deeper than {0} levels", kMaxDepth);
        Put(std::move(empty));
        mOpen.push_back({mSlot});
        return true;
    }

    bool Close() {
        mOpen.pop_back();
        return true;
    }

    Json* mSlot;  ///< Where the next value goes, outside an array.
    std::vector<Container> mOpen;
};

}  // namespace

Json ParseJson(std::string_view text) {
    Json root;
    TreeBuilder builder(root);
    Json::sax_parse(text, &builder);
    return root;
}

std::string WriteJson(const Json& value, int indent) {
    return value.dump(indent, ' ', false, Json::error_handler_t::replace);
}

}  // namespace vyr
