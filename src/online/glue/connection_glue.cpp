#include "foundation/glue/singleton_glue.h"
#include "online/connection/net_manager.h"
#include "online/connection/protocal.h"
#include "online/connection/protocal_format.h"
#include "online/glue/glue.h"
#include "online/glue/glue_support.h"

namespace vyr {
namespace {

template <char kLetter>
void WriteField(double value) {
    ProtocalFormat::WriteNumber(kLetter, value);
}

}  // namespace

void ProtocalWrap(lua::State& lua) {
    lua.Library("Protocal")
        .Raw("WriteBegin", &ProtocalFormat::WriteBegin)
        .Function("Send",
                  [](uint32_t net_id) {
                      Protocal::Send(net_id);
                      return 0;
                  })
        .Raw("WriteFMT", &ProtocalFormat::WriteFMT)
        .Raw("WriteFmt", &ProtocalFormat::WriteFmt)
        .Raw("ReadFMT", &ProtocalFormat::ReadFMT)
        .Raw("ReadFmt", &ProtocalFormat::ReadFmt)
        .Function("WriteChar", &WriteField<'c'>)
        .Function("WriteUchar", &WriteField<'C'>)
        .Function("WriteShort", &WriteField<'h'>)
        .Function("WriteUshort", &WriteField<'H'>)
        .Function("WriteInt", &WriteField<'i'>)
        .Function("WriteUint", &WriteField<'I'>)
        .Function("WriteLong", &WriteField<'l'>)
        .Function("WriteUlong", &WriteField<'L'>)
        .Function("WriteFloat", &WriteField<'f'>)
        .Function("WriteDouble", &WriteField<'d'>)
        .Function("WriteString", &Protocal::WriteString)
        .Function("WriteFileHelp", &ProtocalFormat::WriteFile)
        .Function("ReadChar", &Protocal::Read<int8_t>)
        .Function("ReadUchar", &Protocal::Read<uint8_t>)
        .Function("ReadShort", &Protocal::Read<int16_t>)
        .Function("ReadUshort", &Protocal::Read<uint16_t>)
        .Function("ReadInt", &Protocal::Read<int32_t>)
        .Function("ReadUint", &Protocal::Read<uint32_t>)
        .Function("ReadLong", &Protocal::Read<int64_t>)
        .Function("ReadUlong", &Protocal::Read<uint64_t>)
        .Function("ReadFloat", &Protocal::Read<float>)
        .Function("ReadDouble", &Protocal::Read<double>)
        .Function("ReadString", &Protocal::ReadString)
        .Function("ReadFileHelp", &Protocal::ReadFileHelp)
        .Function("SetFileSavePath", &Protocal::SetFileSavePath)
        .Function("SetFileSaveFormate", &Protocal::SetFileSaveFormate)
        // These two do nothing.
        .Function("pset_gs_id", [](const lua::Value&) { return 0; })
        .Function("pcur_msg_to_hex_string", [](const lua::Value&) { return 1; })
        .StaticProperty("g_read_msg", &Protocal::ReadBuffer, &Protocal::SetReadBuffer)
        .StaticProperty("g_write_msg", &Protocal::WriteBuffer, &Protocal::SetWriteBuffer)
        .StaticField("g_read_msg_type", &Protocal::g_read_msg_type)
        .StaticField("g_read_msg_length", &Protocal::g_read_msg_length)
        .StaticField("g_write_msg_type", &Protocal::g_write_msg_type)
        .StaticField("g_cur_write_length", &Protocal::g_cur_write_length)
        .StaticField("g_cur_read_length", &Protocal::g_cur_read_length)
        .StaticField("g_write_msg_length", &Protocal::g_write_msg_length)
        .StaticField("m_reader_SByte", &Protocal::m_reader_SByte)
        .StaticField("m_reader_byte", &Protocal::m_reader_byte)
        .StaticField("m_reader_Int16", &Protocal::m_reader_Int16)
        .StaticField("m_reader_UInt16", &Protocal::m_reader_UInt16)
        .StaticField("g_gs_id", &Protocal::g_gs_id)
        .StaticField("g_cur_savefile_path", &Protocal::g_cur_savefile_path)
        .StaticField("g_cur_savefile_format", &Protocal::g_cur_savefile_format)
        .StaticField("m_is_check_protocol_align", &Protocal::m_is_check_protocol_align);
}

void NetManagerWrap(lua::State& lua) {
    lua.Class<NetManager>("NetManager")
        .Base("Singleton_NetManager")
        .Constructor([](const lua::Args& args) { return NewWithoutArguments<NetManager>("NetManager", args); })
        .Method("OnInit", &NetManager::OnInit)
        .Method("Start", &NetManager::Start)
        .Method("Update", &NetManager::Update)
        .Method("Stop", &NetManager::Stop)
        .Method("OnDestroy", &NetManager::OnDestroy)
        .Method("Listen", &NetManager::Listen)
        .Method("Connect", &NetManager::Connect)
        .Method("ConnectAsyn", &NetManager::ConnectAsyn)
        .Method("ConnectAsynByDotted", &NetManager::ConnectAsynByDotted)
        .Method("ConnectAsynByWithDns", &NetManager::ConnectAsynByWithDns)
        .Method("Send", &NetManager::Send)
        .Method("Disconnect", &NetManager::Disconnect)
        .Method("GetPeerName", &NetManager::GetPeerName)
        .Method("SetFrameDealCount", &NetManager::SetFrameDealCount)
        .Field("login_async_handle", &NetManager::login_async_handle)
        .Field("net_id", &NetManager::net_id);
}

void Singleton_NetManagerWrap(lua::State& lua) {
    SingletonWrap<NetManager>(lua, "Singleton_NetManager");
}

}  // namespace vyr
