// The database's address as --db gives it: "postgresql://USER:PASSWORD@HOST:PORT/DB?OPTIONS"
// (or "postgres://"). It may hold a password, so it is never shown whole.
#pragma once

#include <string>

namespace server {

[[nodiscard]] bool isDatabaseUrl(const std::string& url);
// The address with its password, if any, as "***": fit for messages and logs.
std::string maskedDatabaseUrl(const std::string& url);
// The address with a connect timeout of seconds added unless it names one, so that a
// database host that does not answer holds up a request for no longer.
std::string withConnectTimeout(const std::string& url, int seconds);

}  // namespace server
