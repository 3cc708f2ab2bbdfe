#include "ui/sprite.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "app/hollowmere.h"
#include "engine/animation.h"
#include "engine/sprite_frame_cache.h"
#include "engine/texture2d.h"
#include "ui/opacity.h"
#include "ui/owned_text.h"
#include "ui/y_down.h"

namespace
{
const size_t k_FrameNameSize = 200;
// The longest composition, "%s_bottom_%%03d.png", must fit the frame-name buffer.
const size_t k_MaxResourceName = 183;
const int k_MaxFrames = 100;
const int k_MaxNoTextureReports = 10;
int s_NoTextureReports = 0;

// Resources drawn smoothly; every other picture keeps its hard pixels.
const char* const k_SmoothResources[] = {"candleeffect", "pin_0", "pin_1", "pin_2", "pin_3",
                                         "pin_4",        "rain",  "snow"};

bool StartsWith(const char* text, const char* prefix) { return strncmp(text, prefix, strlen(prefix)) == 0; }

bool Fits(const char* name) { return name && strlen(name) <= k_MaxResourceName; }

bool IsSplitArt(const char* name) { return StartsWith(name, "f_") || StartsWith(name, "m_"); }

// name + suffix into the buffer; false when it does not fit.
bool ComposeName(char* buffer, const char* name, const char* suffix)
{
    size_t nameLength = strlen(name);
    size_t suffixLength = strlen(suffix);
    if (nameLength + suffixLength >= k_FrameNameSize)
    {
        buffer[0] = '\0';
        return false;
    }
    memcpy(buffer, name, nameLength);
    memcpy(buffer + nameLength, suffix, suffixLength + 1);
    return true;
}

// A frame-name format from a resource name: the name's own '%' are doubled, so
// a name from a data file can never act as a conversion.
bool ComposeFormat(char* buffer, const char* name, const char* suffixFormat)
{
    size_t used = 0;
    for (const char* c = name; *c; ++c)
    {
        size_t need = *c == '%' ? 2 : 1;
        if (used + need >= k_FrameNameSize)
            return false;
        buffer[used++] = *c;
        if (*c == '%')
            buffer[used++] = '%';
    }
    size_t suffix = strlen(suffixFormat);
    if (used + suffix >= k_FrameNameSize)
        return false;
    memcpy(buffer + used, suffixFormat, suffix + 1);
    return true;
}

// Exactly one conversion of the form %[digits]d or %[digits]i; "%%" elsewhere.
bool IsFrameNumberFormat(const char* format)
{
    int conversions = 0;
    for (const char* c = format; *c; ++c)
    {
        if (*c != '%')
            continue;
        ++c;
        if (*c == '%')
            continue;
        while (*c >= '0' && *c <= '9')
            ++c;
        if (*c != 'd' && *c != 'i')
            return false;
        ++conversions;
    }
    return conversions == 1;
}

// Looked up through one reused key: frame names are mostly past the short-string size.
eng::SpriteFrame* CachedFrame(const char* name)
{
    thread_local std::string key;
    key.assign(name);
    return eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(key);
}


std::vector<eng::SpriteFrame*> AnimationFrames(const char* format)
{
    std::vector<eng::SpriteFrame*> frames;
    if (!format || !IsFrameNumberFormat(format))
        return frames;
    char name[k_FrameNameSize];
    for (int number = 1; number <= k_MaxFrames; ++number)
    {
        if (!FormatFrameName(name, sizeof(name), format, number))
            break;
        eng::SpriteFrame* frame = CachedFrame(name);
        if (!frame)
            break;
        frames.push_back(frame);
    }
    return frames;
}
}

bool FormatFrameName(char* buffer, size_t size, const char* format, int number)
{
    char digits[16];
    int count = 0;
    for (int rest = number; rest > 0 && count < 16; rest /= 10)
        digits[count++] = static_cast<char>('0' + rest % 10);
    if (count == 0)
        digits[count++] = '0';
    size_t used = 0;
    auto put = [&](char c) {
        if (used + 1 >= size)
            return false;
        buffer[used++] = c;
        return true;
    };
    for (const char* c = format; *c; ++c)
    {
        if (*c != '%')
        {
            if (!put(*c))
                return false;
            continue;
        }
        ++c;
        if (*c == '%')
        {
            if (!put('%'))
                return false;
            continue;
        }
        bool zeros = false;
        for (; *c == '0'; ++c)
            zeros = true;
        int width = 0;
        for (; *c >= '0' && *c <= '9'; ++c)
            width = width * 10 + (*c - '0') > 1000 ? 1000 : width * 10 + (*c - '0');
        for (int pad = count; pad < width; ++pad)
            if (!put(zeros ? '0' : ' '))
                return false;
        for (int digit = count - 1; digit >= 0; --digit)
            if (!put(digits[digit]))
                return false;
    }
    buffer[used] = '\0';
    return true;
}

int SpriteNoTextureReports() { return s_NoTextureReports; }

void ResetSpriteNoTextureReports() { s_NoTextureReports = 0; }

c_Sprite::c_Sprite() { setAnchorPoint(eng::Vec2(0.0f, 1.0f)); }

c_Sprite::c_Sprite(const char* resourceName, float duration, bool loop) : m_AnimationDuration(duration), m_Loop(loop)
{
    StoreName(resourceName);
    char format[k_FrameNameSize];
    std::vector<eng::SpriteFrame*> frames;
    if (Fits(m_ResourceName) && ComposeFormat(format, m_ResourceName, "_%03d.png"))
        frames = getAnimation(format);
    char still[k_FrameNameSize];
    if (!frames.empty())
        RunAnimation(frames);
    else if (Fits(m_ResourceName) && ComposeName(still, m_ResourceName, ".png"))
        ShowStill(still);
    setAnchorPoint(eng::Vec2(0.0f, 1.0f));
    if (getTexture())
        ChooseFiltering();
}

c_Sprite::~c_Sprite() { ForgetName(); }

void c_Sprite::ForgetName()
{
    if (m_ResourceName != m_ShortName)
        delete[] m_ResourceName;
    m_ResourceName = nullptr;
}

void c_Sprite::StoreName(const char* resourceName)
{
    // A short name (every tile piece's) over a short one or none is compared
    // and copied in one pass: a cell's redraw shows several. The copy goes
    // through a buffer, as the name may be a part of the one it replaces.
    if (resourceName && (!m_ResourceName || m_ResourceName == m_ShortName))
    {
        char copy[k_ShortName];
        bool same = m_ResourceName != nullptr;
        for (size_t i = 0; i < k_ShortName; ++i)
        {
            copy[i] = resourceName[i];
            same = same && copy[i] == m_ShortName[i];
            if (copy[i] != '\0')
                continue;
            if (!same)
            {
                memcpy(m_ShortName, copy, i + 1);
                m_ResourceName = m_ShortName;
            }
            return;
        }
    }
    else if (resourceName && m_ResourceName && strcmp(resourceName, m_ResourceName) == 0)
        return;
    size_t length = resourceName ? strlen(resourceName) : 0;
    if (!resourceName || length >= k_ShortName)
    {
        char* copy = CopyText(resourceName);
        ForgetName();
        m_ResourceName = copy;
        return;
    }
    // A short name over a long one, of which it may be a part: copy before
    // forgetting.
    char copy[k_ShortName];
    memcpy(copy, resourceName, length + 1);
    ForgetName();
    memcpy(m_ShortName, copy, length + 1);
    m_ResourceName = m_ShortName;
}

std::vector<eng::SpriteFrame*> c_Sprite::getAnimation(const char* format) { return AnimationFrames(format); }

void c_Sprite::RunAnimation(const std::vector<eng::SpriteFrame*>& frames)
{
    float delay = m_AnimationDuration / static_cast<float>(frames.size());
    setSpriteFrame(frames.front());
    eng::Animate* animate = eng::Animate::create(eng::Animation::createWithSpriteFrames(frames, delay));
    if (m_Loop)
        runAction(eng::RepeatForever::create(animate));
    else
        runAction(animate);
}

void c_Sprite::ShowStill(const char* frameName)
{
    eng::SpriteFrame* frame = CachedFrame(frameName);
    if (frame)
    {
        setSpriteFrame(frame);
        return;
    }
    // A missing picture leaves the sprite without one, whatever it showed before.
    setTexture(nullptr);
}

void c_Sprite::ChooseFiltering()
{
    bool smooth = false;
    // The first letter settles it for most names (tiles are numbers).
    for (const char* name : k_SmoothResources)
        smooth = smooth || (m_ResourceName && m_ResourceName[0] == name[0] && strcmp(m_ResourceName, name) == 0);
    if (smooth)
        getTexture()->setAntiAliasTexParameters();
    else
        getTexture()->setAliasTexParameters();
}

void c_Sprite::SetImage(const char* resourceName, bool top, bool preferStill)
{
    ShowImage(resourceName, FindImage(resourceName, top, preferStill));
}

s_SpriteImage c_Sprite::FindImage(const char* resourceName, bool top, bool preferStill)
{
    s_SpriteImage image;
    const char* name = resourceName ? resourceName : "";
    if (!Fits(name))
        return image;
    bool split = IsSplitArt(name);
    bool splitStill = split || StartsWith(name, "npc_");
    const char* half = top ? "_top" : "_bottom";

    char suffix[32];
    snprintf(suffix, sizeof(suffix), "%s_%%03d.png", split ? half : "");
    char format[k_FrameNameSize];
    std::vector<eng::SpriteFrame*> frames;
    if (ComposeFormat(format, name, suffix))
        frames = AnimationFrames(format);

    char plainStill[k_FrameNameSize];
    bool hasPlainStill = ComposeName(plainStill, name, ".png") && CachedFrame(plainStill);
    if (!frames.empty() && !(preferStill && hasPlainStill))
    {
        image.m_Frames.swap(frames);
        return image;
    }
    char still[k_FrameNameSize];
    snprintf(suffix, sizeof(suffix), "%s.png", splitStill ? half : "");
    if (ComposeName(still, name, suffix))
        image.m_Still = CachedFrame(still);
    return image;
}

void c_Sprite::ShowImage(const char* resourceName, const s_SpriteImage& image)
{
    eng::Vec2 anchor = getAnchorPoint();
    stopAllActions();
    StoreName(resourceName);
    if (!image.m_Frames.empty())
        RunAnimation(image.m_Frames);
    else if (image.m_Still)
        setSpriteFrame(image.m_Still);
    else
        // A missing picture leaves the sprite without one, whatever it showed before.
        setTexture(nullptr);
    setAnchorPoint(anchor);
    if (getTexture())
    {
        ChooseFiltering();
        return;
    }
    if (s_NoTextureReports >= k_MaxNoTextureReports)
        return;
    ++s_NoTextureReports;
    if (g_Hollowmere)
        g_Hollowmere->SendStat("NoTexture", m_ResourceName ? m_ResourceName : "", nullptr);
}

void c_Sprite::SetOpacity(float opacity) { setOpacity(OpacityByte(opacity)); }

float c_Sprite::GetOpacity() const { return OpacityFraction(getOpacity()); }

void c_Sprite::setPosition(float x, float y) { eng::Node::setPosition(y_down::EnginePosition(*this, x, y, m_PlacedInParent)); }

void c_Sprite::setPositionX(float x) { eng::Node::setPosition(eng::Vec2(x, getPosition().y)); }

float c_Sprite::getPositionY() const { return y_down::PositionY(*this, getPosition().y); }

void c_Sprite::setParent(eng::Node* parent)
{
    eng::Sprite::setParent(parent);
    if (!m_PlacedInParent)
        setPosition(getPosition().x, getPosition().y);
}

void c_Sprite::update(float) {}
