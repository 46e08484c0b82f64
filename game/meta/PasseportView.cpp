/*
 * Moves the passport model between its resting place and the camera, and shows the stamps of the
 * visited destinations. CheckDestinationVisited records a new city in the save store and in
 * m_destinationsVisited; Open reads both to choose which stamps to show and which one to hold
 * back. The end of the opening move then schedules DisplayLastDestination, which reveals that
 * stamp and clears the flag. Close cancels whatever of this is still pending and plays the way
 * back.
 */
#include "game/meta/PasseportView.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameData.h"
#include "game/core/GameManager.h"
#include "game/core/SaveManager.h"
#include "game/meta/ScreenServices.h"

void PasseportView::Awake()
{
    AbstractView::Awake();
    RegisterInvocable(kDisplayLastDestination, [this] { DisplayLastDestination(); });
    // The animator runs on the same multiplier as the moves, so clips and tweens stay in step: at
    // 2, clips play twice as fast and a move takes 0.5 s.
    if (Animator* passport = m_passeport.get())
        passport->SetSpeed(animTimeMultiplier);
    m_destinationsVisited.clear();
    if (GameManager* gm = GameManager::Instance()) {
        m_flow = gm;
        gm->OnDestinationChosen.Subscribe(this, &PasseportView::CheckDestinationVisited);
        m_listening = true;
    }
}

void PasseportView::OnDestroy()
{
    // m_listening is already false when CheckDestinationVisited has ended the subscription itself,
    // so it is not removed twice.
    if (GameManager* gm = m_flow.get(); gm && m_listening)
        gm->OnDestinationChosen.Unsubscribe(this, &PasseportView::CheckDestinationVisited);
    m_listening = false;
}

GameObject* PasseportView::Model() const
{
    const Animator* passport = m_passeport.get();
    return passport ? passport->gameObject() : nullptr;
}

bool PasseportView::IsVisited(Destination d) const
{
    return std::find(m_destinationsVisited.begin(), m_destinationsVisited.end(), d) != m_destinationsVisited.end();
}

void PasseportView::SetDestinationsVisited()
{
    // Rebuilt from the store, so running it again never doubles an entry.
    m_destinationsVisited.clear();
    // Entries follow the order of m_destinationPictures, and a destination listed there twice is
    // entered once.
    for (const DestinationStamp& stamp : m_destinationPictures)
        if (!IsVisited(stamp.destination) && SaveManager::GetDestinationVisited(stamp.destination))
            m_destinationsVisited.push_back(stamp.destination);
}

void PasseportView::CheckDestinationVisited(Destination d)
{
    if (!IsVisited(d)) {
        SaveManager::SetNewDestinationVisited(true);
        SaveManager::SetDestinationVisited(d);
        // Appended last, so back() is the newest city; Open relies on this to find the stamp to
        // hold back.
        m_destinationsVisited.push_back(d);
    }
    const GameManager* gm = m_flow.get();
    const GameData* data = gm ? gm->GetGameData() : nullptr;
    // Compares counts only, which works because the list holds no duplicates: with 12 destinations
    // in the game data, the twelfth entry ends the subscription. A non-null data also proves that
    // m_flow is set.
    if (data && m_destinationsVisited.size() >= data->destinationsList.size() && m_listening) {
        // Every destination has a stamp: later contracts have nothing to add.
        m_flow->OnDestinationChosen.Unsubscribe(this, &PasseportView::CheckDestinationVisited);
        m_listening = false;
    }
}

void PasseportView::KillModelTweens()
{
    m_closeSequence.Kill();
    if (GameObject* model = Model())
        DOKill(model->transform());
}

void PasseportView::Open(std::any parameters)
{
    AbstractView::Open(std::move(parameters));
    m_closable = true;
    GameObject* model = Model();
    // Captured once, before any tween touches the model. Capturing at each opening would take a
    // halfway position for the resting place when the passport is reopened during its way back.
    if (model && !m_passeportStartPosition) {
        m_passeportStartPosition = model->transform()->position();
        m_passeportStartRotation = model->transform()->eulerAngles();
        m_passeportStartScale = model->transform()->lossyScale();
    }

    const bool newStamp = SaveManager::GetNewDestinationVisited();
    m_lastDestination.reset();
    for (const DestinationStamp& stamp : m_destinationPictures) {
        GameObject* object = stamp.destinationStamp.get();
        if (newStamp && !m_destinationsVisited.empty() && stamp.destination == m_destinationsVisited.back()) {
            m_lastDestination = stamp;
            if (object)
                object->SetActive(false);
        } else if (object) {
            object->SetActive(IsVisited(stamp.destination));
        }
    }

    // A closing sequence still running would pull the model away from the target while the new
    // tweens bring it there.
    KillModelTweens();
    const GameObject* target = m_passeportTarget.get();
    if (model && target) {
        const float d = MoveDuration();
        DOMove(model->transform(), target->transform()->position(), d);
        DORotateQuaternion(model->transform(), target->transform()->rotation(), d);
        Tween scale = DOScale(model->transform(), target->transform()->lossyScale(), d);
        if (newStamp && m_lastDestination) {
            // The three moves share one duration, so the end of the scale also marks the arrival
            // of the passport. The stamp waits kStampDelay more, while the rubber stamp animation
            // starts from its beginning.
            scale.OnComplete([this] {
                Invoke(kDisplayLastDestination, kStampDelay);
                Animator* tampon = m_tamponAnimator.get();
                const GameObject* stamp = m_lastDestination ? m_lastDestination->destinationStamp.get() : nullptr;
                if (tampon && stamp) {
                    Transform* t = tampon->transform();
                    const glm::vec3 at = stamp->transform()->position();
                    // Only y and z follow the stamp; the rubber stamp keeps its own x.
                    t->SetPosition({t->position().x, at.y, at.z});
                    tampon->gameObject()->SetActive(true);
                    tampon->Rebind();
                }
            });
        }
    }
    if (Animator* passport = m_passeport.get())
        passport->SetTrigger("open");
}

void PasseportView::DisplayLastDestination()
{
    if (m_lastDestination)
        if (GameObject* stamp = m_lastDestination->destinationStamp.get())
            stamp->SetActive(true);
    SaveManager::SetNewDestinationVisited(false);
}

void PasseportView::Close()
{
    AbstractView::Close();
    if (SaveManager::GetLevel() > 2)
        ScreenServices::Current().ShowInterstitial(kInterstitialPlacement);
    // Covers a close during the kStampDelay wait: the stamp is not revealed and the flag stays set
    // for the next opening.
    CancelInvoke(kDisplayLastDestination);
    if (Animator* tampon = m_tamponAnimator.get())
        tampon->gameObject()->SetActive(false);
    if (Animator* passport = m_passeport.get())
        passport->SetTrigger("close");

    // The opening moves may still run when the passport is closed quickly; they would
    // fight the way back (and their end would stamp a closed passport).
    KillModelTweens();
    GameObject* model = Model();
    if (!model || !m_passeportStartPosition)
        return;
    const float d = MoveDuration();
    // The joined rotation and scale run alongside the move, after the wait. At a multiplier of 2
    // the wait is 0.08325 s and the move 0.5 s, about 0.58 s in all; a multiplier of zero or less
    // makes both zero.
    m_closeSequence = Tweens::Sequence()
                          .AppendInterval(animTimeMultiplier > 0.0f ? kCloseWait / animTimeMultiplier : 0.0f)
                          .Append(DOMove(model->transform(), *m_passeportStartPosition, d))
                          .Join(DORotateQuaternion(model->transform(), Math::Euler(*m_passeportStartRotation), d))
                          .Join(DOScale(model->transform(), *m_passeportStartScale, d));
}
