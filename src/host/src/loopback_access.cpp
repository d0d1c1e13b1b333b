#include "vexmoor/host/loopback_access.hpp"

namespace vexmoor::host {
namespace {

// Takes as long for every wrong secret of the right length, so the time of
// a refusal does not tell how much of a guess was right.
bool sameSecret(std::string_view given, std::string_view expected) {
  if (given.size() != expected.size()) return false;
  unsigned char difference = 0;
  for (std::size_t i = 0; i < given.size(); ++i) {
    difference |= static_cast<unsigned char>(given[i] ^ expected[i]);
  }
  return difference == 0;
}

}  // namespace

Access pageFileAccess(const LoopbackServer& server, const RequestFacts& request) {
  return request.host == std::string_view(server.host) ? Access::Granted : Access::ForeignHost;
}

Access hostCallAccess(const LoopbackServer& server, const RequestFacts& request) {
  if (const Access byHost = pageFileAccess(server, request); byHost != Access::Granted) return byHost;
  if (request.origin && *request.origin != server.origin) return Access::ForeignOrigin;
  if (!request.secret) return Access::NoSecret;
  if (server.secret.empty() || !sameSecret(*request.secret, server.secret)) return Access::WrongSecret;
  return Access::Granted;
}

}  // namespace vexmoor::host
