/*
 * Turns backend results into localized text for the player, and gathers table writes into a
 * transaction list. GetMessage passes a plain success through and hands the rest to
 * GetErrorMessage, which looks up a code and then picks the text by kind of failure.
 */
#include "network/server/ClientRequest.h"

#include "core/Localization.h"
#include "tables/ServerErrorCases.h"

namespace Ostrelvane::Network::BackendServer {

std::string GetMessage(ServiceType type, const Backend::Result& result) {
  if (result.Message() == "Success") return result.Message();
  return GetErrorMessage(type, result);
}

std::string GetErrorMessage(ServiceType type, const Backend::Result& result) {
  const std::string& status = result.StatusCode();
  const std::string& error = result.ErrorCode();
  const std::string& message = result.Message();
  using BGData::ServerErrorCases;
  // Status, error code and message must all match exactly. Without such a row the status itself
  // serves as the code, so an unlisted "404" is shown as 404.
  const ServerErrorCases* row = ServerErrorCases::FindEntity([&](ServerErrorCases& r) {
    return r.statusCode() == status && r.errorCode() == error && r.message() == message;
  });
  const std::string code = row != nullptr ? std::string(row->code()) : status;

  // The first match wins, so these general failures hide the code found above; it shows only in
  // the ErrorText branches.
  if (result.IsClientRequestFailError()) return Localization::Get("system_002");
  if (result.IsServerError()) return Localization::Get("system_005");
  if (result.IsMaintenanceError()) return Localization::Get("system_003");
  if (result.IsTooManyRequestError()) return Localization::Get("system_006");
  if (result.IsDeviceBlockedError() || result.IsBadAccessTokenError())
    return BackendServer::ErrorText(type, code);
  if (status == "403" && message.find("Forbidden blocked user") != std::string::npos)
    return Localization::Get("system_007");
  if (status == "408" && message.find("timeout error") != std::string::npos)
    return Localization::Get("system_004");
  return BackendServer::ErrorText(type, code);
}

void AddTransactionList(std::vector<Backend::TransactionValue>& list, const Data& data) {
  AddTransactionList(list, data, data.GetParam());
}

void AddTransactionList(std::vector<Backend::TransactionValue>& list, const Data& data,
                        const std::optional<Backend::Param>& param) {
  // Nothing is added, and the caller is not told, when there are no columns to write or the mirror
  // has no inDate, so the list can end up shorter than the number of calls.
  if (!param || param->Empty() || data.inDate().empty()) return;
  list.push_back(Backend::TransactionValue{data.GetTableName(), *param});
}

}  // namespace Ostrelvane::Network::BackendServer
