/*
 * Compiles two GLSL stages, links them into a program and remembers uniform locations by name.
 * Build comes before Use and Uniform, and all of them need a current GL context.
 */
#include "frontends/desktop/GLShader.h"

#include "frontends/desktop/GL.h"

namespace {
// Returns 0 on failure, with the driver's message in `log` and the shader already deleted.
unsigned Compile(GLenum stage, const char* source, std::string& log)
{
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char text[2048] = {};
        glGetShaderInfoLog(shader, sizeof text - 1, nullptr, text);
        log = text;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}
} // namespace

GLShader::~GLShader()
{
    if (m_program)
        glDeleteProgram(m_program);
}

bool GLShader::Build(std::string_view name, const char* vertex, const char* fragment, std::string& error)
{
    std::string log;
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertex, log);
    if (!vs) {
        error = "shader '" + std::string(name) + "', vertex stage: " + log;
        return false;
    }
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, log);
    if (!fs) {
        glDeleteShader(vs);
        error = "shader '" + std::string(name) + "', fragment stage: " + log;
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // An attached shader is only marked here; GL frees it once the program lets go of it.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char text[2048] = {};
        glGetProgramInfoLog(program, sizeof text - 1, nullptr, text);
        glDeleteProgram(program);
        error = "shader '" + std::string(name) + "', link: " + text;
        return false;
    }
    // The old program is replaced only after a successful link, so a failed rebuild leaves it
    // usable. Its cached locations go with it, as they mean nothing in the new program.
    if (m_program)
        glDeleteProgram(m_program);
    m_program = program;
    m_uniforms.clear();
    ++s_built;
    return true;
}

void GLShader::Use() const { glUseProgram(m_program); }

int GLShader::Uniform(const char* name)
{
    auto it = m_uniforms.find(name);
    if (it != m_uniforms.end())
        return it->second;
    // A missing uniform's -1 is cached too, so the driver is asked once per name.
    const int location = glGetUniformLocation(m_program, name);
    m_uniforms.emplace(name, location);
    return location;
}

void GLShader::ReleaseCompiler()
{
    // Checked once, on the first call, which therefore needs the context current.
    static const bool available = epoxy_gl_version() >= 41 || epoxy_has_gl_extension("GL_ARB_ES2_compatibility");
    if (available)
        glReleaseShaderCompiler();
}
