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
        .Raw("WriteBegin(type)", &ProtocalFormat::WriteBegin)
        .Function("Send(netId)",
                  [](uint32_t net_id) {
                      Protocal::Send(net_id);
                      return 0;
                  })
        .Raw("WriteFMT(format, ...)", &ProtocalFormat::WriteFMT)
        .Raw("WriteFmt(format, ...)", &ProtocalFormat::WriteFmt)
        .Raw("ReadFMT(format)", &ProtocalFormat::ReadFMT)
        .Raw("ReadFmt(format)", &ProtocalFormat::ReadFmt)
        .Function("WriteChar(value)", &WriteField<'c'>)
        .Function("WriteUchar(value)", &WriteField<'C'>)
        .Function("WriteShort(value)", &WriteField<'h'>)
        .Function("WriteUshort(value)", &WriteField<'H'>)
        .Function("WriteInt(value)", &WriteField<'i'>)
        .Function("WriteUint(value)", &WriteField<'I'>)
        .Function("WriteLong(value)", &WriteField<'l'>)
        .Function("WriteUlong(value)", &WriteField<'L'>)
        .Function("WriteFloat(value)", &WriteField<'f'>)
        .Function("WriteDouble(value)", &WriteField<'d'>)
        .Function("WriteString(text, width)", &Protocal::WriteString)
        .Function("WriteFileHelp(name)", &ProtocalFormat::WriteFile)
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
        .Function("ReadString(width)", &Protocal::ReadString)
        .Function("ReadFileHelp", &Protocal::ReadFileHelp)
        .Function("SetFileSavePath(folder)", &Protocal::SetFileSavePath)
        .Function("SetFileSaveFormate(extension)", &Protocal::SetFileSaveFormate)
        // These two do nothing.
        .Function("pset_gs_id(id)", [](const lua::Value&) { return 0; })
        .Function("pcur_msg_to_hex_string(message)", [](const lua::Value&) { return 1; })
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
        .Constructor(NewWithoutArguments<NetManager, "NetManager">, "args")
        .Method("OnInit", &NetManager::OnInit)
        .Method("Start", &NetManager::Start)
        .Method("Update", &NetManager::Update)
        .Method("Stop", &NetManager::Stop)
        .Method("OnDestroy", &NetManager::OnDestroy)
        .Method("Listen(port, backlog, bindAddress)", &NetManager::Listen)
        .Method("Connect(ip, port, timeOut)", &NetManager::Connect)
        .Method("ConnectAsyn(host, port, timeOut)", &NetManager::ConnectAsyn)
        .Method("ConnectAsynByDotted(address, port, timeOut)", &NetManager::ConnectAsynByDotted)
        .Method("ConnectAsynByWithDns(address, port, timeOut)", &NetManager::ConnectAsynByWithDns)
        .Method("Send(id, body, length)", &NetManager::Send)
        .Method("Disconnect(id)", &NetManager::Disconnect)
        .Method("GetPeerName(id)", &NetManager::GetPeerName)
        .Method("SetFrameDealCount(count)", &NetManager::SetFrameDealCount)
        .Field("login_async_handle", &NetManager::login_async_handle)
        .Field("net_id", &NetManager::net_id);
}

void Singleton_NetManagerWrap(lua::State& lua) {
    SingletonWrap<NetManager>(lua, "Singleton_NetManager");
}

}  // namespace vyr
