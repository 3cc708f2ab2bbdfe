#pragma once
#include <string>
#include <unordered_map>

#include "engine/ref.h"

// Shader programs by name. Nothing is compiled: a node only records which
// program it draws with (Node::setGLProgram). The stock programs exist from the
// start; sprites draw with POSITION_TEXTURE_COLOR_NO_MVP unless told otherwise.
namespace eng
{
class GLProgram : public Ref
{
public:
    static const char* const POSITION_TEXTURE_COLOR;
    static const char* const POSITION_TEXTURE_COLOR_NO_MVP;

    explicit GLProgram(const std::string& name) : m_Name(name) {}
    const std::string& getName() const { return m_Name; }

private:
    std::string m_Name;
};

class GLProgramCache
{
public:
    static GLProgramCache* getInstance();
    // Null for an unknown name.
    GLProgram* getGLProgram(const std::string& name) const;
    // The program under POSITION_TEXTURE_COLOR_NO_MVP, without a lookup by
    // name (every sprite asks for it when made).
    GLProgram* getSpriteProgram() const { return m_SpriteProgram; }
    // Retains the program; one of the same name is replaced.
    void addGLProgram(GLProgram* program, const std::string& name);

private:
    GLProgramCache();
    std::unordered_map<std::string, GLProgram*> m_Programs;
    GLProgram* m_SpriteProgram = nullptr;
};
}
