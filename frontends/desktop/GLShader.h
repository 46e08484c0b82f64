#pragma once
// A linked GL program made from vertex and fragment source, with its uniform locations
// looked up once by name.
#include <string>
#include <string_view>
#include <unordered_map>

class GLShader {
public:
    GLShader() = default;
    ~GLShader();
    GLShader(const GLShader&) = delete;
    GLShader& operator=(const GLShader&) = delete;

    // False with `error` naming the stage and the compiler's words.
    bool Build(std::string_view name, const char* vertex, const char* fragment, std::string& error);
    unsigned id() const { return m_program; }
    void Use() const;
    // -1 when the program has no such active uniform.
    int Uniform(const char* name);

    // Programs built so far, by every GLShader: a frame that built one can let the driver's
    // compiler go (ReleaseCompiler) once it is done.
    static unsigned BuiltCount() { return s_built; }
    // Lets the driver free what its GLSL compiler keeps between compiles (Mesa's built-in
    // functions: about 6 MiB); the next Build makes them again. Without the call in this GL,
    // nothing.
    static void ReleaseCompiler();

private:
    unsigned m_program = 0;
    std::unordered_map<std::string, int> m_uniforms;
    static inline unsigned s_built = 0;
};
