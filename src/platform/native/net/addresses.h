#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vyr {

/// The dotted text of an IPv4 address, whose first number is the top byte.
std::string DottedAddress(uint32_t ip);
/// Whether `text` is an IPv4 or IPv6 address, rather than a name.
bool IsIpAddress(const std::string& text);

struct HostAddress {
    std::string text;
    bool is_ipv6 = false;
};

/// The first address of a host. Blocks until the answer comes, and throws `Error` when there is none.
HostAddress LookUpHost(const std::string& name);

/// Those of all interfaces, in the system's order. Throws `Error` when it cannot list them.
std::vector<std::string> LocalIpv4Addresses();

}  // namespace vyr
