/*
 * Resizes an RGBA8 image by drawing it through the GPU's linear filter and reading the result
 * back. Resample checks the input and the driver's limits, saves the GL state, gets the program
 * ready through Init and draws one triangle from a source texture into a target texture. Two
 * scoped objects clean up on each return after they are made: one deletes the call's textures and
 * framebuffer, the other, declared earlier and so destroyed later, puts the caller's state back.
 * The program, vertex array and sampler are kept for later calls.
 */
#include "engine/render/GlResampler.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "engine/render/BilinearResample.h"
#include "engine/render/GlProgram.h"

namespace engine {

namespace {
// One triangle over the whole target; the texture coordinate comes from the pixel centre so
// it is exact, not interpolated.
constexpr const char* kResampleVertex = R"(#version 330 core
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";
// From 8 pixels wide to 4, target pixel 0 samples at 0.5 / 4 = 0.125, which is 1.0 in source
// texels: midway between the centres of texels 0 and 1, so it takes half of each.
constexpr const char* kResampleFragment = R"(#version 330 core
uniform sampler2D uSource;
uniform vec2 uTargetSize;
out vec4 fragColor;
void main() { fragColor = texture(uSource, gl_FragCoord.xy / uTargetSize); }
)";


// The state a resample changes, put back when it ends.
struct ResampleSavedState {
    // The initial values are GL's own defaults; the constructor overwrites them with the caller's
    // state.
    GLint drawFbo = 0, readFbo = 0, program = 0, vao = 0, activeTexture = 0, texture0 = 0, sampler0 = 0;
    GLint viewport[4] = {};
    GLint unpackAlignment = 4, unpackRowLength = 0, unpackSkipRows = 0, unpackSkipPixels = 0;
    GLint packAlignment = 4, packRowLength = 0, packSkipRows = 0, packSkipPixels = 0;
    GLint pixelPackBuffer = 0, pixelUnpackBuffer = 0;
    GLboolean colorMask[4] = {GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE};
    GLboolean blend = GL_FALSE, depth = GL_FALSE, scissor = GL_FALSE, cull = GL_FALSE, stencil = GL_FALSE,
              srgb = GL_FALSE;

    ResampleSavedState() {
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawFbo);
        glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFbo);
        glGetIntegerv(GL_CURRENT_PROGRAM, &program);
        glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vao);
        glGetIntegerv(GL_ACTIVE_TEXTURE, &activeTexture);
        // Texture and sampler bindings belong to a unit, so unit 0 is selected before they are
        // queried. The caller's active unit has to be read before this switch.
        glActiveTexture(GL_TEXTURE0);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture0);
        glGetIntegerv(GL_SAMPLER_BINDING, &sampler0);
        glGetIntegerv(GL_VIEWPORT, viewport);
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &unpackAlignment);
        glGetIntegerv(GL_UNPACK_ROW_LENGTH, &unpackRowLength);
        glGetIntegerv(GL_UNPACK_SKIP_ROWS, &unpackSkipRows);
        glGetIntegerv(GL_UNPACK_SKIP_PIXELS, &unpackSkipPixels);
        glGetIntegerv(GL_PACK_ALIGNMENT, &packAlignment);
        glGetIntegerv(GL_PACK_ROW_LENGTH, &packRowLength);
        glGetIntegerv(GL_PACK_SKIP_ROWS, &packSkipRows);
        glGetIntegerv(GL_PACK_SKIP_PIXELS, &packSkipPixels);
        glGetIntegerv(GL_PIXEL_PACK_BUFFER_BINDING, &pixelPackBuffer);
        glGetIntegerv(GL_PIXEL_UNPACK_BUFFER_BINDING, &pixelUnpackBuffer);
        glGetBooleanv(GL_COLOR_WRITEMASK, colorMask);
        blend = glIsEnabled(GL_BLEND);
        depth = glIsEnabled(GL_DEPTH_TEST);
        scissor = glIsEnabled(GL_SCISSOR_TEST);
        cull = glIsEnabled(GL_CULL_FACE);
        stencil = glIsEnabled(GL_STENCIL_TEST);
        srgb = glIsEnabled(GL_FRAMEBUFFER_SRGB);
    }
    ~ResampleSavedState() {
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawFbo));
        glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readFbo));
        glUseProgram(static_cast<GLuint>(program));
        glBindVertexArray(static_cast<GLuint>(vao));
        // Unit 0 gets its texture back while it is active; the caller's active unit is restored
        // after that.
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture0));
        glBindSampler(0, static_cast<GLuint>(sampler0));
        glActiveTexture(static_cast<GLenum>(activeTexture));
        glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
        glPixelStorei(GL_UNPACK_ALIGNMENT, unpackAlignment);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, unpackRowLength);
        glPixelStorei(GL_UNPACK_SKIP_ROWS, unpackSkipRows);
        glPixelStorei(GL_UNPACK_SKIP_PIXELS, unpackSkipPixels);
        glPixelStorei(GL_PACK_ALIGNMENT, packAlignment);
        glPixelStorei(GL_PACK_ROW_LENGTH, packRowLength);
        glPixelStorei(GL_PACK_SKIP_ROWS, packSkipRows);
        glPixelStorei(GL_PACK_SKIP_PIXELS, packSkipPixels);
        glBindBuffer(GL_PIXEL_PACK_BUFFER, static_cast<GLuint>(pixelPackBuffer));
        glBindBuffer(GL_PIXEL_UNPACK_BUFFER, static_cast<GLuint>(pixelUnpackBuffer));
        glColorMask(colorMask[0], colorMask[1], colorMask[2], colorMask[3]);
        auto set = [](GLenum cap, GLboolean on) { on ? glEnable(cap) : glDisable(cap); };
        set(GL_BLEND, blend);
        set(GL_DEPTH_TEST, depth);
        set(GL_SCISSOR_TEST, scissor);
        set(GL_CULL_FACE, cull);
        set(GL_STENCIL_TEST, stencil);
        set(GL_FRAMEBUFFER_SRGB, srgb);
    }
};

// The temporary objects of one call.
struct ResampleCallObjects {
    // Zero means not made yet, so a return halfway deletes just what exists.
    GLuint source = 0, target = 0, fbo = 0;
    ~ResampleCallObjects() {
        // The framebuffer goes first, so the target texture is no longer attached to anything when
        // it is deleted.
        if (fbo) glDeleteFramebuffers(1, &fbo);
        if (target) glDeleteTextures(1, &target);
        if (source) glDeleteTextures(1, &source);
    }
};

// Leaves the new texture bound to the active unit. Null pixels reserve storage with undefined
// contents, which is enough for a target that the draw covers completely.
void MakeResampleTexture(GLuint& id, int width, int height, const void* pixels) {
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    // Level 0 is the only one given, so the texture is complete without mipmaps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
}
}  // namespace

// Ids still zero are skipped: an object whose Init never succeeded makes no GL call here.
GlResampler::~GlResampler() {
    if (program_) glDeleteProgram(program_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (sampler_) glDeleteSamplers(1, &sampler_);
}

bool GlResampler::Init(std::string& error) {
    // program_ is set only after a successful build, so nonzero means the set-up has been done.
    if (program_) return true;
    if (!initError_.empty()) {
        error = initError_;
        return false;
    }
    GLuint p = BuildGlProgram(kResampleVertex, kResampleFragment, "resample", initError_);
    if (!p) {
        error = initError_;
        return false;
    }
    program_ = p;
    targetSizeLoc_ = glGetUniformLocation(p, "uTargetSize");
    // glUniform1i writes to the program in use, so this one is made current for a moment and the
    // previous one put back. The unit number stays stored in the program, so Resample does not set
    // it again.
    GLint current = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    glUseProgram(p);
    glUniform1i(glGetUniformLocation(p, "uSource"), 0);
    glUseProgram(static_cast<GLuint>(current));
    // The core profile needs a vertex array bound to draw, even though the vertex shader has no
    // attributes and works from gl_VertexID alone.
    glGenVertexArrays(1, &vao_);
    // The texture's own filter settings would do; a sampler object overrides whatever
    // sampler the renderer left bound to unit 0.
    glGenSamplers(1, &sampler_);
    glSamplerParameteri(sampler_, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(sampler_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(sampler_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(sampler_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return true;
}

bool GlResampler::Resample(std::span<const std::uint8_t> src, int srcWidth, int srcHeight, int dstWidth,
                           int dstHeight, std::vector<std::uint8_t>& dst, std::string& error) {
    // An empty string means the input is accepted; the assignment also clears any message the
    // caller passed in.
    error = ResampleInputError(src.size(), srcWidth, srcHeight, dstWidth, dstHeight);
    if (!error.empty()) return false;
    while (glGetError() != GL_NO_ERROR) {}  // earlier errors are not ours
    GLint maxTexture = 0, maxViewport[2] = {};
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTexture);
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, maxViewport);
    const int largestSource = std::max(srcWidth, srcHeight);
    // The source only has to fit in a texture, the target must fit the viewport as well. With
    // limits of 16384 for textures and 8192 for the viewport, a side of 10000 is accepted as
    // source and refused as target.
    if (largestSource > maxTexture || dstWidth > std::min(maxTexture, maxViewport[0]) ||
        dstHeight > std::min(maxTexture, maxViewport[1])) {
        error = "the driver takes textures up to " + std::to_string(maxTexture) + " pixels a side";
        return false;
    }

    // Made before Init and before the temporary objects, so that every return below restores the
    // state, after those objects are gone.
    ResampleSavedState saved;
    if (!Init(error)) return false;
    // The sides are widened before multiplying, so the byte count is not worked out in int: 300 x
    // 200 gives 240000.
    std::vector<std::uint8_t> out(static_cast<std::size_t>(dstWidth) * static_cast<std::size_t>(dstHeight) * 4);
    {
        ResampleCallObjects objects;
        // With a pixel buffer bound, GL would take the pointers given to it below as offsets into
        // that buffer, not as memory addresses.
        glBindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
        glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
        glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
        // Row 0 of the pixels is texture row 0 and lands on framebuffer row 0, which
        // glReadPixels gives first: rows stay in their order with no flip.
        glActiveTexture(GL_TEXTURE0);
        MakeResampleTexture(objects.source, srcWidth, srcHeight, src.data());
        MakeResampleTexture(objects.target, dstWidth, dstHeight, nullptr);
        glGenFramebuffers(1, &objects.fbo);
        // GL_FRAMEBUFFER binds for drawing and reading alike, so glReadPixels later reads what the
        // triangle wrote.
        glBindFramebuffer(GL_FRAMEBUFFER, objects.fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, objects.target, 0);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            error = "the " + std::to_string(dstWidth) + "x" + std::to_string(dstHeight) +
                    " render target is incomplete";
            return false;
        }
        glViewport(0, 0, dstWidth, dstHeight);
        // Any of these left on by the caller could change or drop pixels; blending, for one, would
        // mix in the target's undefined contents.
        glDisable(GL_BLEND);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_CULL_FACE);
        glDisable(GL_STENCIL_TEST);
        glDisable(GL_FRAMEBUFFER_SRGB);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glUseProgram(program_);
        glUniform2f(targetSizeLoc_, static_cast<float>(dstWidth), static_cast<float>(dstHeight));
        glBindVertexArray(vao_);
        // Making the target left it bound to unit 0; sampling it while drawing into it would be a
        // feedback loop.
        glBindTexture(GL_TEXTURE_2D, objects.source);
        glBindSampler(0, sampler_);
        // Vertices 0, 1 and 2 land on (-1, -1), (3, -1) and (-1, 3), a triangle that contains the
        // whole -1 to 1 square.
        glDrawArrays(GL_TRIANGLES, 0, 3);
        // `out` has no room for row padding: under an alignment of 8, rows of 3 pixels would take
        // 16 bytes instead of 12.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glPixelStorei(GL_PACK_ROW_LENGTH, 0);
        glPixelStorei(GL_PACK_SKIP_ROWS, 0);
        glPixelStorei(GL_PACK_SKIP_PIXELS, 0);
        glReadPixels(0, 0, dstWidth, dstHeight, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    }
    // The queue was emptied at the start, so an error found here comes from this call, its
    // clean-up of temporary objects included.
    if (GLenum e = glGetError(); e != GL_NO_ERROR) {
        error = "OpenGL error " + std::to_string(e) + " while resampling";
        return false;
    }
    dst = std::move(out);
    return true;
}

}  // namespace engine
