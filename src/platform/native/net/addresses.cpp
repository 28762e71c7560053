/*
 * Turns addresses into text and looks up hosts and local interfaces through the system's network
 * calls. The lists these return are owned by a `unique_ptr` with the matching free function, so
 * they are released even if building a string throws.
 */
#include "platform/native/net/addresses.h"

#include <cstring>
#include <memory>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netdb.h>

#include "platform/base/error.h"

namespace vyr {
namespace {

std::string TextOf(const sockaddr& address, socklen_t size) {
    char text[NI_MAXHOST] = {};
    // `NI_NUMERICHOST` asks for the digits rather than a host name. On failure the zeroed buffer
    // gives an empty string.
    getnameinfo(&address, size, text, sizeof text, nullptr, 0, NI_NUMERICHOST);
    return text;
}

}  // namespace

std::string DottedAddress(uint32_t ip) {
    return Format("{0}.{1}.{2}.{3}", ip >> 24, ip >> 16 & 0xFF, ip >> 8 & 0xFF, ip & 0xFF);
}

bool IsIpAddress(const std::string& text) {
    // An `in6_addr` has 16 bytes, enough for the result of either family.
    in6_addr parsed;
    return inet_pton(AF_INET, text.c_str(), &parsed) == 1 || inet_pton(AF_INET6, text.c_str(), &parsed) == 1;
}

HostAddress LookUpHost(const std::string& name) {
    addrinfo wanted{};
    wanted.ai_socktype = SOCK_STREAM;
    addrinfo* first = nullptr;
    if (const int failure = getaddrinfo(name.c_str(), nullptr, &wanted, &first)) {
        throw Error("Cannot find the host \"{0}\": {1}", name, gai_strerror(failure));
    }
    const std::unique_ptr<addrinfo, void (*)(addrinfo*)> owner(first, freeaddrinfo);
    return {TextOf(*first->ai_addr, first->ai_addrlen), first->ai_family == AF_INET6};
}

std::vector<std::string> LocalIpv4Addresses() {
    ifaddrs* first = nullptr;
    if (getifaddrs(&first) != 0) throw Error("Cannot list the network interfaces: {0}", std::strerror(errno));
    const std::unique_ptr<ifaddrs, void (*)(ifaddrs*)> owner(first, freeifaddrs);
    std::vector<std::string> addresses;
    for (const ifaddrs* entry = first; entry; entry = entry->ifa_next) {
        // An interface entry may have no address at all, so null is tested before the family.
        // Loopback addresses are kept.
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET) continue;
        addresses.push_back(TextOf(*entry->ifa_addr, sizeof(sockaddr_in)));
    }
    return addresses;
}

}  // namespace vyr
