/*
 * Looks up a host name with a blocking getaddrinfo call and returns its distinct addresses in the
 * order the system lists them. A failed lookup throws.
 */
#include "platform/net/SystemHostResolver.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>

#include <algorithm>
#include <stdexcept>

namespace cv {

std::vector<std::string> SystemHostResolver::ResolveAll(const std::string& host) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    // Naming one socket type keeps getaddrinfo from listing an address once for each type; no
    // socket is opened.
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* result = nullptr;
    const int rc = getaddrinfo(host.c_str(), nullptr, &hints, &result);
    if (rc != 0) throw std::runtime_error(std::string("Name resolution of '") + host + "' failed: " + gai_strerror(rc));
    std::vector<std::string> addresses;
    for (addrinfo* a = result; a; a = a->ai_next) {
        char text[INET6_ADDRSTRLEN] = {0};
        const void* raw = nullptr;
        if (a->ai_family == AF_INET) raw = &reinterpret_cast<sockaddr_in*>(a->ai_addr)->sin_addr;
        if (a->ai_family == AF_INET6) raw = &reinterpret_cast<sockaddr_in6*>(a->ai_addr)->sin6_addr;
        // Entries of other address families leave raw null and are skipped.
        if (raw && inet_ntop(a->ai_family, raw, text, sizeof(text))) {
            std::string s(text);
            if (std::find(addresses.begin(), addresses.end(), s) == addresses.end()) addresses.push_back(s);
        }
    }
    // The list belongs to the caller of getaddrinfo; the addresses have been copied out as strings
    // by now.
    freeaddrinfo(result);
    return addresses;
}

}  // namespace cv
