/*
 * Keeps one table of named, reference-counted programs, filled with the two stock ones when first
 * used, plus a direct pointer to the sprites' entry.
 */
#include "engine/gl_program.h"

namespace eng
{
const char* const GLProgram::POSITION_TEXTURE_COLOR = "position_texture_color";
const char* const GLProgram::POSITION_TEXTURE_COLOR_NO_MVP = "position_texture_color_no_mvp";

GLProgramCache* GLProgramCache::getInstance()
{
    static GLProgramCache* instance = new GLProgramCache();
    return instance;
}

GLProgramCache::GLProgramCache()
{
    for (const char* name : {GLProgram::POSITION_TEXTURE_COLOR, GLProgram::POSITION_TEXTURE_COLOR_NO_MVP})
        m_Programs[name] = new GLProgram(name);
    m_SpriteProgram = m_Programs[GLProgram::POSITION_TEXTURE_COLOR_NO_MVP];
}

GLProgram* GLProgramCache::getGLProgram(const std::string& name) const
{
    auto found = m_Programs.find(name);
    return found == m_Programs.end() ? nullptr : found->second;
}

void GLProgramCache::addGLProgram(GLProgram* program, const std::string& name)
{
    if (!program)
        return;
    // Retained before the old entry is released, so adding the program already stored under this
    // name cannot free it in between.
    program->retain();
    auto found = m_Programs.find(name);
    if (found != m_Programs.end())
        found->second->release();
    m_Programs[name] = program;
    // The shortcut must follow the table, or getSpriteProgram() would return the entry just
    // released.
    if (name == GLProgram::POSITION_TEXTURE_COLOR_NO_MVP)
        m_SpriteProgram = program;
}
}
