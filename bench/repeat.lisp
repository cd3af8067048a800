;; Runs `work` n times, by halves, and answers a checksum.
(defun repeat-work (n)
  (if (= n 1)
      (work)
      (let ((half (floor n 2)))
        (mod (+ (repeat-work half) (repeat-work (- n half))) 1000003))))
