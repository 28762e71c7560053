/*
 * Passes connection events and received bodies from the network library on to Lua functions.
 * `OnRecv` first loads a body into the read buffer of `Protocal`; the script gets only its type
 * and the connection's id and reads the fields from that buffer itself.
 */
#include "online/connection/protocal_analyze.h"

#include "client/core/script/lua_script_mgr.h"
#include "foundation/log/ylog.h"
#include "online/connection/protocal.h"
#include "platform/native/net/addresses.h"
#include "platform/native/net/framing.h"

namespace vyr {
namespace {

// `OnRecv` checks lengths against this limit, so it must stay equal to the buffer that `TakeBody`
// fills and to the frame reader's own limit.
static_assert(ProtocalAnalyze::MAX_MSG_LENGHT == Protocal::kBufferSize);
static_assert(ProtocalAnalyze::MAX_MSG_LENGHT == FrameReader::kMaxBodySize);

struct Receiver {
    lua::Function onNetRecv;
};

}  // namespace

void ProtocalAnalyze::RegisterRecvCallback() {
    Immortal<Receiver>().onNetRecv = LuaScriptMgr::Instance().GetLuaFunction("OnNetRecv");
}

void ProtocalAnalyze::OnAccept() {
    YLog::Log("ProtocalAnalyze OnAccept");
}

void ProtocalAnalyze::OnRecv(uint32_t net_id, const char* body, int32_t length) {
    const lua::Function& receiver = Immortal<Receiver>().onNetRecv;
    // A length of exactly 4 passes: a type without fields.
    if (length < Protocal::kTypeSize || length > MAX_MSG_LENGHT || !receiver) return;
    Protocal::TakeBody({body, static_cast<size_t>(length)});
    // Must follow `TakeBody`, which sets the type.
    receiver(Protocal::g_read_msg_type, net_id);
}

void ProtocalAnalyze::OnConnect(bool is_suc, int32_t handle, uint32_t net_id, uint32_t ip, uint16_t port) {
    YLog::Log("ProtocalAnalyze OnConnect handle :{0} is_suc : {1} net_id:{2} ip:{3} port:{4}", handle, is_suc, net_id,
              DottedAddress(ip), port);
    LuaScriptMgr::Instance().CallLuaFunction("OnNetAsyncConnected", is_suc, handle, net_id);
}

void ProtocalAnalyze::OnDisconnect(uint32_t net_id) {
    YLog::Log("ProtocalAnalyze OnDisconnect");
    LuaScriptMgr::Instance().CallLuaFunction("OnNetDisconnect", net_id);
}

}  // namespace vyr
