/*
 * Makes StatHelper and StatManager::PerformanceModule available to Lua scripts under the names
 * given here as strings. Each of the two Wrap functions declares one class on the Lua state and
 * then chains its properties, fields and methods onto it. Members whose C++ signature already
 * suits the script call are bound by pointer; the others go through small lambdas that drop an
 * unused instance or argument, or fill in a default. The strings are what scripts use, odd
 * spellings included, so renaming a C++ member must leave its string alone.
 */
#include "foundation/diagnostics/performance_module.h"
#include "foundation/diagnostics/stat_helper.h"
#include "foundation/glue/glue.h"
#include "foundation/glue/glue_support.h"

namespace vyr {
namespace {

// The function comes in twice: as a template argument, which is what gets called, and as an
// ordinary argument, which only lets the compiler deduce the parameter types. Its value is not
// used, so it has no name. An overloaded function would not fit, because its address alone does
// not say which overload is meant.
template <auto kFunction, class R, class... Args>
constexpr auto IgnoringInstance(R (*)(Args...)) {
    // Nothing is captured, since kFunction is known at compile time. For AlertWindow the result
    // takes a StatHelper&, two string views and a bool, and passes on the last three. The first
    // parameter is fixed as StatHelper&, so the PerformanceModule bindings below cannot use this
    // wrapper and write out their own lambdas.
    return [](StatHelper&, Args... args) { return kFunction(args...); };
}

/// Scripts call on the instance what is static only so that workers may call it.
template <auto kFunction>
constexpr auto kOnInstance = IgnoringInstance<kFunction>(kFunction);

}  // namespace

void StatHelperWrap(lua::State& lua) {
    auto stats = lua.Class<StatHelper>("StatHelper");
    // This flag and the next are atomics, so they are declared through DeclareSwitch with the
    // variable as a template argument, unlike the plain integer mPSCnt, which is bound below by
    // its address.
    DeclareSwitch<StatHelper::mErrorPrint>(stats, "mErrorPrint");
    DeclareSwitch<StatHelper::m_upload_lua_error>(stats, "m_upload_lua_error");
    // Instance and CreateInstance lead to the same object, one as a property and the other as a
    // function. Some state can be reached in two ways: mLuaMgrUpdate and setLuaMgrUpdate change
    // the same member and nothing else. With the graph the two differ: writing the field
    // enableFpsPanel only sets the flag that StaticPanel tests before it draws, while
    // setEnableFpsPanel also creates or destroys the panel. From GetOpenLogDebug on, the methods
    // are static in C++ and need kOnInstance, because a pointer to a static function has no place
    // for the instance.
    stats.StaticProperty("Instance", &StatHelper::Instance)
        .Function("CreateInstance", &StatHelper::CreateInstance)
        .StaticField("mPSCnt", &StatHelper::mPSCnt)
        .Field("mLuaMgrUpdate", &StatHelper::mLuaMgrUpdate)
        .Field("mXClientUpdate", &StatHelper::mXClientUpdate)
        .Field("enableFpsPanel", &StatHelper::enableFpsPanel)
        .Field("count_Fps", &StatHelper::count_Fps)
        .Field("count_frame", &StatHelper::count_frame)
        .Field("start_count", &StatHelper::start_count)
        .Method("setLuaMgrUpdate(on)", &StatHelper::setLuaMgrUpdate)
        .Method("setXClientUpdate(on)", &StatHelper::setXClientUpdate)
        .Method("GetEnableGUI", &StatHelper::GetEnableGUI)
        .Method("SetEnableGUI(on)", &StatHelper::SetEnableGUI)
        .Method("GetEnableGUIDetail", &StatHelper::GetEnableGUIDetail)
        .Method("SetEnableGUIDetail(on)", &StatHelper::SetEnableGUIDetail)
        .Method("SetEnableDisplayPerformance(on)", &StatHelper::SetEnableDisplayPerformance)
        .Method("SetEnableDisplayFpsOnly(on)", &StatHelper::SetEnableDisplayFpsOnly)
        .Method("SetEnableDisplayMemOnly(on)", &StatHelper::SetEnableDisplayMemOnly)
        .Method("SetEnablePrintStatSpf(on)", &StatHelper::SetEnablePrintStatSpf)
        .Method("GetHideAllEffect", &StatHelper::GetHideAllEffect)
        .Method("SetHideAllEffect(on)", &StatHelper::SetHideAllEffect)
        .Method("GetHideMainRoleEffect", &StatHelper::GetHideMainRoleEffect)
        .Method("SetHideMainRoleEffect(on)", &StatHelper::SetHideMainRoleEffect)
        .Method("GetHideOtherRoleEffect", &StatHelper::GetHideOtherRoleEffect)
        .Method("SetHideOtherRoleEffect(on)", &StatHelper::SetHideOtherRoleEffect)
        .Method("GetHideSceneEffect", &StatHelper::GetHideSceneEffect)
        .Method("SetHideSceneEffect(on)", &StatHelper::SetHideSceneEffect)
        .Method("getEnableFpsPanel", &StatHelper::getEnableFpsPanel)
        .Method("setEnableFpsPanel(on)", &StatHelper::setEnableFpsPanel)
        .Method("GetNowFPS", &StatHelper::GetNowFPS)
        .Method("BeginTimer(name)", &StatHelper::BeginTimer)
        .Method("EndTimer(name)", &StatHelper::EndTimer)
        .Method("ShowTextureList", &StatHelper::ShowTextureList)
        .Method("PrintMemPerformanceLog", &StatHelper::PrintMemPerformanceLog)
        .Method("GetFXCreateCount", &StatHelper::GetFXCreateCount)
        .Method("GetModelRootNodeAllInfo", &StatHelper::GetModelRootNodeAllInfo)
        .Method("GetModelTemplatePoolNodeAllInfo", &StatHelper::GetModelTemplatePoolNodeAllInfo)
        .Method("GetOpenLogDebug", kOnInstance<&StatHelper::GetOpenLogDebug>)
        .Method("SetOpenLogDebug(on)", kOnInstance<&StatHelper::SetOpenLogDebug>)
        .Method("GetOpenLogModelDebug", kOnInstance<&StatHelper::GetOpenLogModelDebug>)
        .Method("SetOpenLogModelDebug(on)", kOnInstance<&StatHelper::SetOpenLogModelDebug>)
        .Method("GetOpenLogEffectDebug", kOnInstance<&StatHelper::GetOpenLogEffectDebug>)
        .Method("SetOpenLogEffectDebug(on)", kOnInstance<&StatHelper::SetOpenLogEffectDebug>)
        .Method("AlertWindow(type, content, isUpload)", kOnInstance<&StatHelper::AlertWindow>)
        .Method("upLoadError(type, content)", kOnInstance<&StatHelper::upLoadError>)
        .Method("StrToMD5(text)", kOnInstance<&StatHelper::StrToMD5>)
        .Method("LogTime(text)", kOnInstance<&StatHelper::LogTime>)
        .Method("LogTimeMS(text)", kOnInstance<&StatHelper::LogTimeMS>)
        .Method("BeginSample(name)", kOnInstance<&StatHelper::BeginSample>)
        .Method("EndSample", kOnInstance<&StatHelper::EndSample>)
        .Method("OKCancleWindow", kOnInstance<&StatHelper::OKCancleWindow>);
}

void StatManager_PerformanceModuleWrap(lua::State& lua) {
    using Module = StatManager::PerformanceModule;
    using Name = std::string_view;
    using DataLevel = std::optional<int>;  // Accepted and not read.

    auto type = lua.Class<Module>("PerformanceModule");
    DeclareSwitch<Module::mem_static_flag>(type, "mem_static_flag");
    // The marking calls keep a level argument for scripts, and the lambdas leave it out:
    // BeginForRecord(7, "load", 2) reaches the module as BeginForRecord(7, "load"). EndForRecord
    // drops the name as well, so a record is closed by its id alone and the id has to match the
    // one it was begun with. The calls that take a timeFlag have no such extra arguments and are
    // bound directly.
    type.StaticProperty("Instance", &Module::Instance)
        .StaticField("print_performance_log", &Module::print_performance_log)
        .StaticField("fame_static_flag", &Module::fame_static_flag)
        .StaticField("time_interval", &Module::time_interval)
        .Method("StartMarkTime(id, name, level)",
                [](Module& self, int id, Name name, DataLevel) { self.StartMarkTime(id, name); })
        .Method("BeginForRecord(id, name, level)",
                [](Module& self, int id, Name name, DataLevel) { self.BeginForRecord(id, name); })
        .Method("EndForRecord(id, name, level)", [](Module& self, int id, Name, DataLevel) { self.EndForRecord(id); })
        .Method("EndMarkTime(timeFlag)", &Module::EndMarkTime)
        .Method("StartLuaMarkTime(timeFlag, markName)", &Module::StartLuaMarkTime)
        .Method("EndLuaMarkTime(timeFlag)", &Module::EndLuaMarkTime)
        .Method("PushMarkTime(timeFlag, time)", &Module::PushMarkTime);

    // Without a value, force counts as false, so a plain PrintLog() does not force. The entries
    // written as lambdas that ignore the module, such as StatOwnHeapMem and GetLuaCount, wrap
    // static functions, while those bound by pointer work on the instance. StatLuaScriptMem
    // accepts a size for the script's sake and does not pass it on. A static function added to
    // this list needs a lambda of the same kind. The names in the closing loop get an empty body,
    // so that they still exist as methods when a script calls them.
    type.Method("PrintLog(force)",
                [](Module& self, std::optional<bool> force) { self.PrintLog(force.value_or(false)); })
        .Method("ProccessMemMark(markName)", &Module::ProccessMemMark)
        .Method("BeginObjectLeakChecks", &Module::BeginObjectLeakChecks)
        .Method("EndObjectLeakChecks", &Module::EndObjectLeakChecks)
        .Method("StatVerticesAndTriangles", &Module::StatVerticesAndTriangles)
        .Method("StatPSCnt", &Module::StatPSCnt)
        .Method("StatTotalMem", &Module::StatTotalMem)
        .Method("StatOwnHeapMem", [](Module&) { return Module::StatOwnHeapMem(); })
        .Method("StatHeapFreeMem", [](Module&) { return Module::StatHeapFreeMem(); })
        .Method("StatHeapMappedMem", [](Module&) { return Module::StatHeapMappedMem(); })
        .Method("StatResidentMem", [](Module&) { return Module::StatResidentMem(); })
        .Method("StatManagedMem", &Module::StatManagedMem)
        .Method("StatMeshCnt", &Module::StatMeshCnt)
        .Method("StatMaterialCnt", &Module::StatMaterialCnt)
        .Method("StatMeshMem", &Module::StatMeshMem)
        .Method("StatMaterialMem", &Module::StatMaterialMem)
        .Method("StatShaderMem", &Module::StatShaderMem)
        .Method("StatAnimationClipsMem", &Module::StatAnimationClipsMem)
        .Method("StatFontMem", &Module::StatFontMem)
        .Method("StatPSMem", &Module::StatPSMem)
        .Method("StatSceneSceneObjects", &Module::StatSceneSceneObjects)
        .Method("StatSceneObjects", &Module::StatSceneObjects)
        .Method("StatTotalObjects", &Module::StatTotalObjects)
        .Method("StatLuaMem", &Module::StatLuaMem)
        .Method("StatLuaScriptMem(size)", [](Module& self, float /*sz*/) { self.StatLuaScriptMem(); })
        .Method("GetLuaCount", [](Module&) { return Module::GetLuaCount(); })
        .Method("GetCurrentMem", [](Module&) { return Module::GetCurrentMem(); })
        .Method("GetSoundMem", [](Module&) { return Module::GetSoundMem(); })
        .Method("GetLuaBindMem", [](Module&) { return Module::GetLuaBindMem(); })
        .Method("GetRequireLuaMem", [](Module&) { return Module::GetRequireLuaMem(); })
        .Field("m_vertices", &Module::m_vertices)
        .Field("m_meshTriangles", &Module::m_meshTriangles)
        .Field("m_skinnedMeshTriangles", &Module::m_skinnedMeshTriangles)
        .Field("m_meshCount", &Module::m_meshCount);
    // Scripts still call these, to no effect.
    for (const char* name : {"StatUsedEffect", "ListPS", "ListModel"}) type.Method(name, [](Module&) {});
}

}  // namespace vyr
