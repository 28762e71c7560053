/*
 * Turns JSON text into a `Settings` value and keeps one instance for the process. `Parse` starts
 * from the defaults and overwrites a member when its key is present; small readers check the value
 * and throw an `Error` that names the key. `Load` reads a file and passes its text to `Parse`.
 * Neither of them touches `Current`, so a caller has to assign the result there.
 */
#include "platform/base/settings.h"

#include <charconv>

#include "platform/base/error.h"
#include "platform/base/file.h"
#include "platform/base/immortal.h"
#include "platform/base/json.h"

namespace vyr {
namespace {

void Require(bool holds, const std::string& key, std::string_view expected) {
    if (!holds) throw Error("\"{0}\" must be {1}", key, expected);
}

std::string ReadText(const std::string& key, const Json& value) {
    Require(value.is_string(), key, "a text");
    return value.get<std::string>();
}

uint32_t ReadSeed(const std::string& key, const Json& value) {
    // A JSON number is written back as its decimal text, so numbers and texts share one parser and
    // one range check. Lower case makes "0X1F" pass the prefix test below.
    const std::string text = value.is_string() ? ToLower(value.get<std::string>()) : WriteJson(value);
    const bool hex = text.starts_with("0x");
    const char* const end = text.data() + text.size();
    uint32_t seed = 0;
    // `from_chars` does not take a "0x" prefix itself, hence the skip of two characters. "0x1F"
    // gives 31. A minus sign or a bare "0x" fails for lack of digits, and 4294967296 fails as out
    // of range.
    const auto [rest, failure] = std::from_chars(text.data() + (hex ? 2 : 0), end, seed, hex ? 16 : 10);
    // Without the check of `rest`, trailing characters would be ignored and "12abc" would be read
    // as 12.
    Require(failure == std::errc() && rest == end, key, "an unsigned 32-bit number");
    return seed;
}

NetworkKind ReadNetwork(const std::string& key, const Json& value) {
    constexpr std::pair<std::string_view, NetworkKind> kNames[] = {{"none", NetworkKind::None},
                                                                   {"wifi", NetworkKind::Wifi},
                                                                   {"2g", NetworkKind::Mobile2G},
                                                                   {"3g", NetworkKind::Mobile3G},
                                                                   {"4g", NetworkKind::Mobile4G}};
    for (const auto& [name, kind] : kNames) {
        // Letter case does not matter, so "WiFi" matches. A value that is no text throws from
        // `ReadText` on the first pass, before the list of names is reached.
        if (EqualsIgnoreCase(name, ReadText(key, value))) return kind;
    }
    throw Error("\"{0}\" must be none, wifi, 2g, 3g or 4g", key);
}

// The result refers into `value` and is no copy, so `value` must outlive its use.
const Json::object_t& ReadObject(const std::string& key, const Json& value) {
    Require(value.is_object(), key, "an object");
    return value.get_ref<const Json::object_t&>();
}

Settings::Host ReadHost(const Json::object_t& object) {
    Settings::Host host;
    for (const auto& [key, value] : object) {
        if (key == "channel_id") {
            host.channel_id = ReadText(key, value);
        } else if (key == "application_id") {
            host.application_id = ReadText(key, value);
        } else if (key == "network") {
            host.network = ReadNetwork(key, value);
        } else if (key == "answers") {
            // The method name serves as the key here, so a wrong answer is reported under the name
            // of its method and not under "answers".
            for (const auto& [method, answer] : ReadObject(key, value)) host.answers[method] = ReadText(method, answer);
        } else {
            throw Error("unknown setting \"host.{0}\"", key);
        }
    }
    return host;
}

}  // namespace

Settings Settings::Parse(std::string_view json) {
    const Json root = ParseJson(json);
    Settings settings;
    for (const auto& [key, value] : ReadObject("settings", root)) {
        if (key == "script_package_seed") {
            settings.script_package_seed = ReadSeed(key, value);
        } else if (key == "cookie_seed") {
            settings.cookie_seed = ReadSeed(key, value);
        } else if (key == "script_seed") {
            settings.script_seed = ReadSeed(key, value);
        } else if (key == "development_build") {
            Require(value.is_boolean(), key, "true or false");
            settings.development_build = value.get<bool>();
        } else if (key == "log_upload_url") {
            settings.log_upload_url = ReadText(key, value);
        } else if (key == "host") {
            settings.host = ReadHost(ReadObject(key, value));
        } else {
            // An unknown key is an error, so a misspelt one cannot silently leave a default in
            // force.
            throw Error("unknown setting \"{0}\"", key);
        }
    }
    return settings;
}

Settings Settings::Load(const std::string& path) {
    const std::optional<Bytes> text = ReadFile(path);
    if (!text) throw Error("{0}: cannot read the settings", path);
    try {
        return Parse(*text);
    } catch (const Error& failure) {
        // Adds the path, which `Parse` does not know, to its message.
        throw Error("{0}: {1}", path, failure.what());
    }
}

Settings& Settings::Current() {
    return Immortal<Settings>();
}

}  // namespace vyr
