/*
 * Times the markup parser on nothing but opening tags, 400 against 100: work that grows linearly
 * takes about 4 times as long, quadratic work about 16 times.
 */
#include <string>

#include "comparison.h"
#include "ui/toolkit/rich_text/mini_html_parser.h"

namespace vyr {
namespace {

bench::Comparison::Function ParseUnclosedTags(int count) {
    return [count](benchmark::State& state) {
        std::string markup;
        for (int i = 0; i < count; ++i) markup += "<b>";
        MiniHtmlParser parser;
        for (auto _ : state) benchmark::DoNotOptimize(parser.Parse(markup).size());
    };
}

const bench::Comparison kUnclosed("toolkit/parse 400 unclosed tags, against 100", 20.0, ParseUnclosedTags(400),
                                  ParseUnclosedTags(100));

}  // namespace
}  // namespace vyr
