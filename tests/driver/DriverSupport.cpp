#include "driver/DriverSupport.h"

#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <sys/wait.h>

TempDir::TempDir()
{
    std::random_device rd;
    m_path = std::filesystem::temp_directory_path() / ("as-test-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(m_path);
}

TempDir::~TempDir()
{
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}

namespace {
std::string Quote(const std::string& s)
{
    std::string q = "'";
    for (char c : s)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}
} // namespace

namespace {
DriverRun RunCommand(const std::string& cmd, const std::filesystem::path& errFile)
{
    DriverRun run;
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe)
        return run;
    std::string out;
    char buf[4096];
    while (std::size_t n = fread(buf, 1, sizeof buf, pipe))
        out.append(buf, n);
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line))
        if (!line.empty())
            run.answers.push_back(nlohmann::json::parse(line, nullptr, false));
    std::ifstream err(errFile);
    run.stderrText.assign(std::istreambuf_iterator<char>(err), {});
    return run;
}
} // namespace

DriverRun RunGame(const std::vector<std::string>& args, const std::filesystem::path& workDir)
{
    std::string cmd = Quote(AS_TEST_BINARY);
    for (const auto& a : args)
        cmd += " " + Quote(a);
    const auto errFile = workDir / "stderr.txt";
    cmd += " 2>" + Quote(errFile.string());
    return RunCommand(cmd, errFile);
}

DriverRun RunDriver(const std::filesystem::path& dataDir, const std::string& script,
                    const std::vector<std::string>& extraArgs)
{
    const auto scriptFile = dataDir / "script.txt";
    const auto errFile = dataDir / "stderr.txt";
    std::ofstream(scriptFile) << script;
    std::string cmd = Quote(AS_TEST_BINARY) + " --headless --data-dir " + Quote(dataDir.string()) + " --seed 1";
    for (const auto& a : extraArgs)
        cmd += " " + Quote(a);
    cmd += " --script " + Quote(scriptFile.string()) + " 2>" + Quote(errFile.string());
    return RunCommand(cmd, errFile);
}
